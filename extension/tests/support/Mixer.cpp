/*
 * Adds a selection mode to the mixer object: its interface is answered only while
 * offersSelectionMode is true, and modesSet also records repeated modes.
 */
#include "extension/tests/support/Mixer.h"

namespace ExtensionTest {

tresult Mixer::queryInterface(const FUID& iid, void** obj)
{
    if (offersSelectionMode && answerInterface<TrackMixer::IMixerSelectionMode>(iid, this, obj))
        return kResultOk;
    return MixerObject::queryInterface(iid, obj);
}

void Mixer::setSelectionMode(int32 newMode)
{
    mode = newMode;
    modesSet.push_back(newMode);
}

} // namespace ExtensionTest
