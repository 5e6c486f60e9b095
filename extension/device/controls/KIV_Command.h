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

    // How the device's queue folds the control's events that wait for the same idle call.
    enum class Coalescing {
        kNone, // every event runs
        kNewestPosition, // a fader or a wheel: only the newest position per modifier runs
        kSummedSteps, // an encoder: the steps are summed per direction and modifier
    };

    // One event of the control: a press is a non-zero value, a release 0.
    virtual void input(Quillmark::int32 value, Quillmark::uint8 modifier) = 0;
    // kNone unless a control class folds its events.
    virtual Coalescing coalescing() const { return Coalescing::kNone; }

protected:
    KIV_Command() = default;
};
