#pragma once

#include "base/objects/object/CmObject.h"

// A physical control of a console unit: a button, an encoder, a touch sensor, a cap slider,
// a motor fader or the jog wheel. Its device queues the control's events on receive threads
// and runs them on the host's main thread through input.
class KIV_Command : public Quillmark::CmObject {
    QM_CLASS(KIV_Command, CmObject)
public:
    // Drops the messages still posted to the control.
    ~KIV_Command() override;

    // One event of the control: a press is a non-zero value, a release 0.
    virtual void input(Quillmark::int32 value, Quillmark::uint8 modifier) = 0;

protected:
    KIV_Command() = default;
};
