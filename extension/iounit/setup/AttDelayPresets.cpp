#include "extension/iounit/setup/AttDelayPresets.h"

#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/MonitorStore.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/iounit/setup/AttDelayMonitorViewController.h"
#include "extension/iounit/setup/AttDelayTexts.h"
#include "extension/iounit/setup/AttDelayViewController.h"
#include "extension/iounit/setup/PresetNameDialogController.h"

#include "base/modules/host/IHostListItems.h"
#include "base/modules/host/IHostValue.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/host/IHostWindowFactory.h"
#include "base/modules/trackmixer/IRoutingList.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/files/FNPath.h"
#include "base/presets/FPresetList.h"
#include "base/presets/FPresetPool.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/StandardFolders.h"
#include "ui/controls/presets/UPresetListValue.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Quillmark;

namespace RUX_HardwareSetup {

namespace {

// The page's menu value and its entry for "no current preset".
constexpr int32 kPresetMenuTag = 0;
constexpr const char16* kNoPresetEntry = u"-";
// The presets' folder below the public documents folder; the pool adds "Presets/AttDelay".
constexpr const char8* kPresetFolder = "/Ulmero/RUX700";
// Set while the page's name dialog or alert is open, for the extension's idle watch.
constexpr const char8* kModalSection = "Rux ModalDialog";
constexpr const char8* kModalKey = "Rux ModalDialog Show";

using RUX::MonitorStore;

String wideOf(const String& text)
{
    String wide(text);
    wide.toWideString();
    return wide;
}

} // namespace

AttDelayPresets::AttDelayPresets(AttDelayViewController& page, IHostWindowFactory* windows)
    : m_page(page)
    , m_windows(windows)
{
    const String folder((platform::publicDocumentsFolder() + kPresetFolder).c_str());
    const String wideFolder = wideOf(folder);
    OPtr<FNPath> path = adoptRef(new FNPath(wideFolder.wideText(), FPath::kFolder));
    FPresetList* list = FPresetPool::instance().getPresetList(kListName, FPresetList::kFolder, path.get());
    m_value = adoptRef(new UPresetListValue(this, list, UPresetListValue::kAttributesMode));
    if (list)
        list->releaseList();
    m_value->setNameCallback(this);
}

void AttDelayPresets::close()
{
    if (!m_value)
        return;
    m_value->setNameCallback(nullptr);
    m_value = nullptr;
}

bool AttDelayPresets::choose(int32 entry)
{
    if (!m_value)
        return false;
    const bool hadNone = m_value->getValue() < 0;
    m_value->setValue(hadNone ? entry - 1 : entry);
    return hadNone;
}

void AttDelayPresets::removeCurrent()
{
    if (!m_value)
        return;
    m_value->removeCurrentPreset();
}

void AttDelayPresets::storeNew()
{
    if (!m_value)
        return;
    setModalFlag(true);
    m_value->storePreset(nullptr);
    setModalFlag(false);
    m_selectByName = true;
}

void AttDelayPresets::setModalFlag(bool shown)
{
    if (OPtr<IHostValueStore> store = lookupHostService<IHostValueStore>(RUX::IoUnits::extensionHostContext()))
        store->setInt(kModalSection, kModalKey, shown ? 1 : 0);
}

void AttDelayPresets::fillMenu()
{
    if (!m_value)
        return;
    IHostValue* menu = m_page.getValues().findValueByTag(kPresetMenuTag);
    IValue* menuObject = m_page.getValues().valueObjectByTag(kPresetMenuTag);
    if (!menu || !menuObject)
        return;
    std::vector<String> titles;
    for (int32 index = 0; index < m_value->getPresetCount() && index < kMostMenuEntries; ++index) {
        FPresetList* list = nullptr;
        int32 position = 0;
        const char16* title = m_value->locatePreset(index, list, position) ? list->getPresetName(position) : nullptr;
        titles.emplace_back(title ? title : u"");
    }
    if (m_selectByName) {
        m_selectByName = false;
        const String typed = wideOf(m_lastName);
        for (size_t index = 0; index < titles.size(); ++index) {
            if (titles[index].compare(typed, String::kCaseSensitive) == 0) {
                m_value->setValue(int32(index));
                break;
            }
        }
    }
    const int32 current = m_value->getValue();
    std::vector<const char16*> items;
    if (current < 0)
        items.push_back(kNoPresetEntry);
    for (String& title : titles) {
        title.toWideString();
        items.push_back(title.wideText() ? title.wideText() : u"");
        if (int32(items.size()) == kMostMenuEntries)
            break;
    }
    items.push_back(nullptr);
    if (OPtr<IHostListItems> list = adoptRef(queryInterfaceOf<IHostListItems>(menu)))
        list->setItems(items.data());
    menuObject->setValueNotify(std::max(current, 0), false);
}

bool AttDelayPresets::askPresetName(CmObject*, String& name)
{
    if (!m_windows)
        return false;
    m_value->getCurrentPresetName(name);
    OPtr<PresetNameDialogController> dialog = adoptRef(new PresetNameDialogController(m_page.hostContext(), name));
    if (m_windows->runDialog(PresetNameDialogController::kDialogTemplate, dialog.get()) != kResultOk)
        return false;
    name = dialog->typedName();
    m_lastName = name;
    return true;
}

bool AttDelayPresets::confirmOverwrite(const char16* name)
{
    return UPresetListValue::askOverwrite(String(name));
}

bool AttDelayPresets::storeAttributes(FAttributes& attributes)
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

bool AttDelayPresets::restoreAttributes(FAttributes& attributes)
{
    m_page.restoreSettings(&attributes);
    m_page.sendAllToDevices();
    return true;
}

} // namespace RUX_HardwareSetup
