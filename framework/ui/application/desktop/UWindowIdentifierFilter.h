#pragma once

#include "base/core/object/Types.h"
#include "base/objects/object/CmObjectFilter.h"

namespace Quillmark {

// Accepts windows whose identifier equals the text exactly.
class UWindowIdentifierFilter final : public CmObjectFilter {
public:
    explicit UWindowIdentifierFilter(const char16* identifier)
        : m_identifier(identifier)
    {
    }
    bool matches(CmObject* item) override;

private:
    const char16* m_identifier;
};

} // namespace Quillmark
