#pragma once

#include "base/core/object/Types.h"
#include "ui/views/view/UViewFilter.h"

namespace Quillmark {

// Accepts the views of a class or of a class derived from it. The name is borrowed.
class UViewClassFilter : public UViewFilter {
public:
    explicit UViewClassFilter(const char8* className)
        : m_className(className)
    {
    }

    bool testView(UView* view) override;

private:
    const char8* m_className;
};

} // namespace Quillmark
