#pragma once

#include "extension/tests/support/MixerObject.h"

#include "base/modules/trackmixer/IMixerSelectionMode.h"

#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// The host's mixer: the mixer object named "Mixer" with its channels as children, and its
// selection mode, every mode set recorded. Without offersSelectionMode it answers no
// IMixerSelectionMode.
class Mixer : public MixerObject, public TrackMixer::IMixerSelectionMode {
    QM_REFCOUNT_METHODS(MixerObject)
public:
    static constexpr const char8* kName = "Mixer";

    Mixer()
        : MixerObject(kName, "Mixer")
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override;
    int32 getSelectionMode() override { return mode; }
    void setSelectionMode(int32 newMode) override;

    bool offersSelectionMode = true;
    int32 mode = 0;
    std::vector<int32> modesSet;
};

} // namespace ExtensionTest
