#pragma once

#include "extension/device/ISpeakerOutputRacks.h"

namespace RUX {

// The panel's access to the racks of the selected speaker output (findRackForSpeakerOutput)
// and to the bass-management switch: the racks' "surround_monitor/bass_management/onoff"
// sent at once, the stored "bass_management" of "Rux700 BassManagement". Main thread only.
class SpeakerOutputRacks final : public ISpeakerOutputRacks {
public:
    // The one object the module hands the panel.
    static SpeakerOutputRacks& instance();

    Quillmark::int32 countRacks(CR_Device& controlRoom) override;
    bool isMultichannel(CR_Device& controlRoom) override;
    Quillmark::int32 switchBassManagement(CR_Device& controlRoom, bool on) override;
    Quillmark::int32 storedBassManagement(Quillmark::IHostValueStore* store) override;
    void storeBassManagement(Quillmark::IHostValueStore* store, Quillmark::int32 on) override;
};

} // namespace RUX
