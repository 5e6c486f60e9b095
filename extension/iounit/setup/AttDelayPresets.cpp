/*
 * Writes the page's monitors into a preset's attributes and applies such attributes back to the
 * page and the racks. Storing takes the values from the monitors' rows, not from the host store,
 * which it touches only to reset speakers that a monitor does not have. Restoring has the page set
 * its rows and the host store first and then send, since the sending reads the rows. Both
 * directions build their keys with MonitorStore::keyOf, whose speaker positions count from 1 while
 * the rows count from 0.
 */
#include "extension/iounit/setup/AttDelayPresets.h"

#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/MonitorStore.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/iounit/setup/AttDelayMonitorViewController.h"
#include "extension/iounit/setup/AttDelayTexts.h"
#include "extension/iounit/setup/AttDelayViewController.h"

#include "base/modules/host/IHostValueStore.h"
#include "base/modules/trackmixer/IRoutingList.h"
#include "base/objects/attributes/FAttributes.h"

#include <algorithm>

using namespace Quillmark;

namespace RUX_HardwareSetup {

using RUX::MonitorStore;

// Returns false at the first present monitor whose ports cannot be read; what was written for the
// monitors before it stays in the attributes.
bool AttDelayPresets::storePreset(FAttributes& attributes)
{
    MonitorStore store(m_page.store());
    for (int32 index = 0; index < AttDelayViewController::kMonitorCount; ++index) {
        TrackMixer::IMixerObject* channel = m_page.monitorChannel(index);
        AttDelayMonitorViewController* rows = m_page.monitor(index);
        const int32 count = AttDelayMonitorViewController::kRows;
        if (!channel || !rows) {
            for (int32 position = 1; position <= count; ++position) {
                attributes.removeAttribute(MonitorStore::keyOf(MonitorStore::kPortKey, index, position).c_str());
                store.resetSpeaker(index, position);
            }
            continue;
        }
        OPtr<TrackMixer::IRoutingList> ports = RUX::channelPorts(channel);
        if (!ports)
            return false;
        const int32 speakers = std::min(ports->countEntries(), count);
        attributes.setString(MonitorStore::keyOf(MonitorStore::kSurroundTypeKey, index).c_str(),
            RUX::speakerArrangementOfPorts(ports.get()), true);
        // The pin count is the full number of ports, not the clipped one: a monitor with 10 ports
        // stores 10 here but values for 8 speakers.
        attributes.setInt64(MonitorStore::keyOf(MonitorStore::kPinsKey, index).c_str(), ports->countEntries());
        for (int32 speaker = 0; speaker < speakers; ++speaker) {
            const int32 position = speaker + 1;
            if (!ports->getPort(speaker)) {
                attributes.removeAttribute(MonitorStore::keyOf(MonitorStore::kPortKey, index, position).c_str());
                continue;
            }
            attributes.setInt64(MonitorStore::keyOf(MonitorStore::kSpeakerKey, index, position).c_str(), rows->speakerOn(speaker));
            const String channelName = rows->rowText(speaker, AttDelayMonitorViewController::kChannelNameField);
            const std::string channelKey = MonitorStore::keyOf(MonitorStore::kChannelKey, index, position);
            if (channelName.isEmpty())
                attributes.removeAttribute(channelKey.c_str());
            else
                attributes.setString(channelKey.c_str(), channelName, true);
            attributes.setString(MonitorStore::keyOf(MonitorStore::kPortKey, index, position).c_str(),
                rows->rowText(speaker, AttDelayMonitorViewController::kPortNameField), true);
            // A row showing "-oo" reads as -12.1, which is below -12, so the text is written back
            // instead of the number; -3.5 is written as "-3.5".
            const double attenuation = rows->levelValue(true, speaker);
            attributes.setString(MonitorStore::keyOf(MonitorStore::kAttenuationKey, index, position).c_str(),
                attenuation < AttDelayTexts::kAttenuationLeast ? String(AttDelayTexts::kOffText)
                                                               : AttDelayTexts::numberText(attenuation),
                true);
            attributes.setString(MonitorStore::keyOf(MonitorStore::kDelayKey, index, position).c_str(),
                AttDelayTexts::numberText(rows->levelValue(false, speaker)), true);
        }
        for (int32 position = speakers + 1; position <= count; ++position)
            store.resetSpeaker(index, position);
    }
    return true;
}

bool AttDelayPresets::restorePreset(FAttributes& attributes)
{
    // Monitors whose present format differs from the saved one keep their settings, so the send
    // that follows may carry unchanged rows.
    m_page.restoreSettings(&attributes);
    m_page.sendAllToDevices();
    return true;
}

} // namespace RUX_HardwareSetup
