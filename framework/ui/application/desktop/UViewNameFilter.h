#pragma once

#include "base/core/object/Types.h"
#include "base/objects/object/CmObjectFilter.h"

namespace Quillmark {

// Accepts views named by the text.
class UViewNameFilter final : public CmObjectFilter {
public:
    explicit UViewNameFilter(const char16* name)
        : m_name(name)
    {
    }
    bool matches(CmObject* item) override;

private:
    const char16* m_name;
};

} // namespace Quillmark
