#pragma once

#include "base/core/object/FUID.h"
#include "base/objects/object/CmObjectFilter.h"

namespace Quillmark {

// Accepts the objects that answer the query for one interface.
class UInterfaceFilter : public CmObjectFilter {
public:
    explicit UInterfaceFilter(const FUID& interfaceId)
        : m_interfaceId(interfaceId)
    {
    }

    bool matches(CmObject* item) override;

private:
    FUID m_interfaceId;
};

} // namespace Quillmark
