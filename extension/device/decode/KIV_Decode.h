#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {
class FMessage;
}

class IDecodeTarget;

// One decoded report of a console unit: a control event, an LED report, data or an
// attribute. A unit's decoder makes it on the receive thread for its device; dispatch then
// hands it to that device, which queues control events for the host's main thread.
class KIV_Decode : public Quillmark::FObject {
    QM_CLASS(KIV_Decode, FObject)
public:
    // Hands the event to its device; nothing without one.
    virtual void dispatch() = 0;

    IDecodeTarget* device() const { return m_device; }

protected:
    explicit KIV_Decode(IDecodeTarget* device);
    ~KIV_Decode() override;

    // Posts the message to the device, whose IMessageReceiver face takes it on the main
    // thread; nothing without a device or a messenger.
    void postToDevice(Quillmark::OPtr<Quillmark::FMessage> message) const;

private:
    Quillmark::IPtr<IDecodeTarget> m_device;
};
