#pragma once

#include "base/core/object/Types.h"
#include "base/objects/object/CmObjectFilter.h"

namespace Quillmark {

// Accepts windows of one window type.
class UWindowTypeFilter final : public CmObjectFilter {
public:
    explicit UWindowTypeFilter(int32 type)
        : m_type(type)
    {
    }
    bool matches(CmObject* item) override;

private:
    int32 m_type;
};

} // namespace Quillmark
