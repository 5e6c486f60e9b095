#pragma once

#include "base/core/string/String.h"
#include "ui/views/view/UViewFilter.h"

namespace Quillmark {

// Accepts the views whose attribute list holds an entry of the given name.
class UViewHasAttributeFilter : public UViewFilter {
public:
    explicit UViewHasAttributeFilter(const char8* name)
        : m_name(name)
    {
    }

    bool testView(UView* view) override;

private:
    String m_name;
};

} // namespace Quillmark
