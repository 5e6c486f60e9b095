#pragma once

#include "extension/device/encode/IUnitCommunication.h"

// The send batch of the calling thread on a communication core, open while this lives
// (IUnitCommunication::beginSendBatch): the packets queued meanwhile go out when it ends,
// one wake of each connection's send thread. communication may be null. Kept on the stack
// of the thread that queues.
class UnitSendBatch {
public:
    explicit UnitSendBatch(IUnitCommunication* communication)
        : m_communication(communication && communication->beginSendBatch() ? communication : nullptr)
    {
    }
    ~UnitSendBatch()
    {
        if (m_communication)
            m_communication->endSendBatch();
    }
    UnitSendBatch(const UnitSendBatch&) = delete;
    UnitSendBatch& operator=(const UnitSendBatch&) = delete;

private:
    IUnitCommunication* m_communication;
};
