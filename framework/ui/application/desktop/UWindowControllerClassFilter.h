#pragma once

#include "base/core/object/Types.h"
#include "base/objects/object/CmObjectFilter.h"

namespace Quillmark {

// Accepts windows whose window controller is an object of the class (every window without
// a name).
class UWindowControllerClassFilter final : public CmObjectFilter {
public:
    explicit UWindowControllerClassFilter(const char8* className)
        : m_className(className)
    {
    }
    bool matches(CmObject* item) override;

private:
    const char8* m_className;
};

} // namespace Quillmark
