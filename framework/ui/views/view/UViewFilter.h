#pragma once

#include "base/objects/object/CmObjectFilter.h"

namespace Quillmark {

class UView;

// A filter over views: objects that are no view fail without reaching testView.
class UViewFilter : public CmObjectFilter {
public:
    bool matches(CmObject* item) override;
    virtual bool testView(UView* view) = 0;
};

} // namespace Quillmark
