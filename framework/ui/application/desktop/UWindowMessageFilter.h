#pragma once

#include "base/objects/object/CmObjectFilter.h"
#include "base/runtime/messages/FMessage.h"

namespace Quillmark {

// Accepts windows that answer the message with 1; without a model every window.
class UWindowMessageFilter final : public CmObjectFilter {
public:
    UWindowMessageFilter(const FMessage& message, bool hasModel)
        : m_message(message)
        , m_hasModel(hasModel)
    {
    }
    bool matches(CmObject* item) override;

private:
    FMessage m_message;
    bool m_hasModel;
};

} // namespace Quillmark
