#pragma once

#include "base/core/object/Types.h"
#include "base/objects/object/CmObjectFilter.h"

namespace Quillmark {

// Accepts windows that are, or whose first subview is, of the class (every window without
// a name).
class UWindowClassFilter final : public CmObjectFilter {
public:
    explicit UWindowClassFilter(const char8* className)
        : m_className(className)
    {
    }
    bool matches(CmObject* item) override;

private:
    const char8* m_className;
};

} // namespace Quillmark
