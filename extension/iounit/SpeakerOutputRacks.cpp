/*
 * Looks up the racks behind the control room's selected speaker output afresh on each call and
 * moves the bass-management switch in two independent places, on those racks and in the host's
 * value store, so a caller that wants both must ask for both.
 */
#include "extension/iounit/SpeakerOutputRacks.h"

#include "extension/iounit/BassManagement.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/iounit/MonitorSetup.h"
#include "extension/iounit/SpeakerOutput.h"

#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"
#include "base/modules/host/IHostValueStore.h"

using namespace Quillmark;

namespace RUX {

SpeakerOutputRacks& SpeakerOutputRacks::instance()
{
    static SpeakerOutputRacks racks;
    return racks;
}

int32 SpeakerOutputRacks::countRacks(CR_Device& controlRoom)
{
    TArray<ITQ16D_Device*> racks;
    findRackForSpeakerOutput(&controlRoom, racks);
    return racks.count();
}

bool SpeakerOutputRacks::isMultichannel(CR_Device& controlRoom)
{
    return isSelectedArrangementSupported(controlRoom);
}

int32 SpeakerOutputRacks::switchBassManagement(CR_Device& controlRoom, bool on)
{
    TArray<ITQ16D_Device*> racks;
    findRackForSpeakerOutput(&controlRoom, racks);
    const String value(on ? u"on" : u"off");
    // The switch goes to each rack found and the return value counts those racks, not the
    // successful sends; 0 means there was none to switch.
    for (ITQ16D_Device* rack : racks)
        rack->setSetupValue(kBassSwitchItem, value, String(), true);
    return racks.count();
}

int32 SpeakerOutputRacks::storedBassManagement(IHostValueStore* store)
{
    int32 value = 0;
    // A missing store and a failed read both give 0, so the caller cannot tell them from a stored
    // 0.
    if (!store || store->getInt(kBassManagementSection, kBassManagementSwitchKey, &value) != kResultOk)
        return 0;
    return value;
}

void SpeakerOutputRacks::storeBassManagement(IHostValueStore* store, int32 on)
{
    if (store)
        store->setInt(kBassManagementSection, kBassManagementSwitchKey, on);
}

} // namespace RUX
