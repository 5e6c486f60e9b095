#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/IMeterScale.h"

namespace ExtensionTest {

using namespace Quillmark;

// The host's meter scale: on the display bar's scale a level is its own fraction, on any
// other the fraction is 0.
class MeterScale : public FObject, public TrackMixer::IMeterScale {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IMeterScale>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    double fractionOfLevel(double level, int32 scale) override { return scale == kDisplayBar ? level : 0; }
};

} // namespace ExtensionTest
