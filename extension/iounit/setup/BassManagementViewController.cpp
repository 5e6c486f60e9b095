#include "extension/iounit/setup/BassManagementViewController.h"

#include "extension/iounit/BassManagement.h"
#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/ITQ16D_Device.h"
#include "extension/iounit/IoUnits.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/iounit/setup/PageTicker.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/host/IHostWindowFactory.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/ValueText.h"

#include <iterator>
#include <string>
#include <vector>

using namespace Quillmark;

namespace RUX_HardwareSetup {

namespace {

enum BassTag : int32 {
    kBassSwitchTag,
    kBassPresetTag,
    kBassRemoveTag,
    kBassStoreTag,
    kFirstKnobTag,
    kFirstActiveTag = kFirstKnobTag + BassManagementViewController::kKnobCount,
    kHideTextTag = kFirstActiveTag + BassManagementViewController::kKnobCount,
    kStatusTag,
    kBassTagCount
};

constexpr int32 kMostStatus = 20;
// The picture of a format the table does not name, and the neutral one before the first look.
constexpr int32 kNoFormatStatus = 0;
constexpr int32 kNeutralStatus = 1;
constexpr int32 kAttenuationLeast = -12;
constexpr int32 kAmplificationMost = 12;
constexpr const char8* kSwitchItem = "onoff";
constexpr const char16* kSwitchOnText = u"on";
constexpr const char16* kSwitchOffText = u"off";

// A knob: its value, its store key and item, its stored default, and its texts (a list
// knob) or its range (att and amp, in decibels).
struct Knob {
    const char8* name;
    const char8* activeName;
    const char8* key;
    int32 storedDefault;
    const char16* const* words;
    int32 wordCount;
    int32 minimum;
    int32 maximum;
};

template<size_t count>
constexpr Knob listKnob(const char8* name, const char8* activeName, const char8* key,
    const std::array<const char16*, count>& words)
{
    return { name, activeName, key, 1, words.data(), int32(count), 0, int32(count) - 1 };
}

constexpr std::array<Knob, BassManagementViewController::kKnobCount> kKnobs {
    listKnob("hpf1_knob", "hpf1_knob_active", "hpf1", RUX::kHighPassWords),
    listKnob("hpf2_knob", "hpf2_knob_active", "hpf2", RUX::kHighPassWords),
    listKnob("hpf3_knob", "hpf3_knob_active", "hpf3", RUX::kHighPassWords),
    listKnob("hpf4_knob", "hpf4_knob_active", "hpf4", RUX::kHighPassWords),
    listKnob("lpf1_knob", "lpf1_knob_active", "lpf1", RUX::kFirstLowPassWords),
    listKnob("lpf2_knob", "lpf2_knob_active", "lpf2", RUX::kSecondLowPassWords),
    Knob { "att1_knob", "att1_knob_active", "att1", 0, nullptr, 0, kAttenuationLeast, 0 },
    Knob { "att2_knob", "att2_knob_active", "att2", 0, nullptr, 0, kAttenuationLeast, 0 },
    Knob { "amp_knob", "amp_knob_active", "amp", 0, nullptr, 0, 0, kAmplificationMost },
};

// A speaker format of the racks' bass management: its block picture and the knobs it uses
// (hpf1 to hpf4, lpf1, lpf2, att1, att2, amp).
struct Format {
    const char8* name;
    int32 status;
    std::array<bool, BassManagementViewController::kKnobCount> active;
};

constexpr bool I = true;
constexpr bool O = false;
constexpr Format kFormats[] {
    { "LRC", 2, { I, O, I, O, O, O, O, O, O } },
    { "LRC+LFE", 3, { I, O, I, O, I, I, O, O, I } },
    { "LRS", 4, { I, I, O, O, O, O, O, O, O } },
    { "LRS+LFE", 5, { I, I, O, O, I, I, O, O, I } },
    { "LRCS", 6, { I, I, I, O, O, O, O, O, O } },
    { "LRCS+LFE", 7, { I, I, I, O, I, I, O, O, I } },
    { "Quadro", 8, { I, I, O, O, O, O, I, O, O } },
    { "Quadro+LFE", 9, { I, I, O, O, I, I, I, O, I } },
    { "5.0", 10, { I, I, I, O, O, O, I, O, O } },
    { "5.1", 11, { I, I, I, O, I, I, I, O, I } },
    { "6.0 Cine", 12, { I, I, I, I, O, O, I, I, O } },
    { "6.1 Cine", 13, { I, I, I, I, I, I, I, I, I } },
    { "6.0 Music", 14, { I, I, O, I, O, O, I, I, O } },
    { "6.1 Music", 15, { I, I, O, I, I, I, I, I, I } },
    { "7.0 Cine (SDDS)", 16, { I, I, I, I, O, O, I, O, O } },
    { "7.1 Cine (SDDS)", 17, { I, I, I, I, I, I, I, O, I } },
    { "7.0 Music (Dolby)", 18, { I, I, I, I, O, O, I, I, O } },
    { "7.1 Music (Dolby)", 19, { I, I, I, I, I, I, I, I, I } },
};

const Format* findFormat(const String& name)
{
    if (name.isEmpty())
        return nullptr;
    for (const Format& format : kFormats) {
        if (name.compare(format.name, String::kCaseSensitive) == 0)
            return &format;
    }
    return nullptr;
}

bool isKnobTag(int32 tag)
{
    return tag >= kFirstKnobTag && tag < kFirstActiveTag;
}

bool isActiveTag(int32 tag)
{
    return tag >= kFirstActiveTag && tag < kHideTextTag;
}

std::string itemOf(int32 knob)
{
    return std::string(RUX::kBassManagementItemPrefix) + kKnobs[size_t(knob)].key;
}

} // namespace

BassManagementViewController::BassManagementViewController(IHostServiceDirectory* hostContext,
    IHostWindowFactory* windows, IIdleClock* clock)
    : SetupController(hostContext, false)
    , m_controlRoom(hostContext)
    , m_store(lookupHostService<IHostValueStore>(hostContext))
    , m_updates(lookupHostService<IUpdateHandler>(hostContext))
    , m_clock(clock ? *clock : IIdleClock::system())
    , m_windows(windows)
{
}

BassManagementViewController::~BassManagementViewController()
{
    close();
}

tresult BassManagementViewController::initialize()
{
    values().addBoolValue(kBassSwitchTag, "onoff_btn", false);
    values().addListValue(kBassPresetTag, "preset_edit", nullptr, u"");
    values().addBoolValue(kBassRemoveTag, "fileminus_btn", false);
    values().addBoolValue(kBassStoreTag, "fileplus_btn", false);
    for (int32 index = 0; index < kKnobCount; ++index) {
        const Knob& knob = kKnobs[size_t(index)];
        if (!knob.words) {
            values().addIntValue(kFirstKnobTag + index, knob.name, knob.minimum, knob.maximum, knob.minimum);
            continue;
        }
        std::vector<const char16*> words(knob.words, knob.words + knob.wordCount);
        words.push_back(nullptr);
        values().addListValue(kFirstKnobTag + index, knob.name, words.data(), nullptr);
    }
    for (int32 index = 0; index < kKnobCount; ++index)
        values().addBoolValue(kFirstActiveTag + index, kKnobs[size_t(index)].activeName, true);
    values().addBoolValue(kHideTextTag, "hide_knob_string", true);
    values().addIntValue(kStatusTag, "connection_status", 0, kMostStatus, kNeutralStatus);

    m_presets = adoptRef(new PagePresets(*this, *this, kListName, { kBassPresetTag, kBassRemoveTag, kBassStoreTag }, m_windows.get()));
    m_presets->fillMenu();
    loadFromStore();
    TrackMixer::IMixerObject* controlRoom = m_controlRoom.controlRoom();
    m_outputSelect = controlRoom ? controlRoom->findValue("outputSelect") : nullptr;
    for (FUnknown* object : { static_cast<FUnknown*>(controlRoom), static_cast<FUnknown*>(m_controlRoom.portRegistry()),
             static_cast<FUnknown*>(m_outputSelect.get()) })
        watch(object);
    update(controlRoom, IDependent::kChanged);
    m_statusDirty = true;
    m_lastPoll = m_clock.ticks();
    m_pollTicker = adoptRef(new PageTicker(kPollMs, [this] { poll(); }));
    m_flushTicker = adoptRef(new PageTicker(kFlushMs, [this] { flush(); }));
    m_idleTicker = adoptRef(new PageTicker(kTickMs, [this] { onIdle(); }));
    return kResultOk;
}

void BassManagementViewController::watch(FUnknown* object)
{
    if (!object || !m_updates)
        return;
    m_updates->addDependent(object, this);
    m_watched.emplace_back(object);
}

void BassManagementViewController::close()
{
    m_pollTicker = nullptr;
    m_flushTicker = nullptr;
    m_idleTicker = nullptr;
    if (m_presets)
        m_presets->close();
    m_presets = nullptr;
    for (IPtr<FUnknown>& object : m_watched)
        m_updates->removeDependent(object.get(), this);
    m_watched.clear();
    m_outputSelect = nullptr;
    m_pending.clear();
}

void BassManagementViewController::loadFromStore()
{
    int32 on = 0;
    if (m_store)
        m_store->getInt(RUX::kBassManagementSection, RUX::kBassManagementSwitchKey, &on);
    setValue(kBassSwitchTag, on, false);
    for (int32 index = 0; index < kKnobCount; ++index) {
        int32 stored = kKnobs[size_t(index)].storedDefault;
        if (m_store)
            m_store->getInt(RUX::kBassManagementSection, kKnobs[size_t(index)].key, &stored);
        setValue(kFirstKnobTag + index, stored, true);
    }
}

std::vector<RUX::ITQ16D_Device*> BassManagementViewController::racks()
{
    TArray<RUX::ITQ16D_Device*> found;
    RUX::findRackForSpeakerOutput(&m_controlRoom, found);
    return std::vector<RUX::ITQ16D_Device*>(found.begin(), found.end());
}

void BassManagementViewController::sendToRacks(int32 knob, const String& text)
{
    const std::string item = itemOf(knob);
    for (RUX::ITQ16D_Device* rack : racks())
        rack->setSetupValue(item.c_str(), text, String(""), true);
}

void BassManagementViewController::applySwitch(bool on)
{
    const std::string item = std::string(RUX::kBassManagementItemPrefix) + kSwitchItem;
    for (RUX::ITQ16D_Device* rack : racks())
        rack->setSetupValue(item.c_str(), String(on ? kSwitchOnText : kSwitchOffText), String(""), true);
    if (m_store)
        m_store->setInt(RUX::kBassManagementSection, RUX::kBassManagementSwitchKey, on ? 1 : 0);
}

tresult BassManagementViewController::onValueChanged(int32 tag, IValue& value)
{
    if (tag < 0 || tag >= kBassTagCount)
        return kResultFalse;
    if (tag == kBassSwitchTag)
        applySwitch(value.getValue() != 0);
    if (m_presets && m_presets->onValueChanged(tag, value.getValue()))
        m_listDirty = true;
    if (isKnobTag(tag)) {
        const int32 knob = tag - kFirstKnobTag;
        // The knob writes go to the extension's store, which the racks read.
        if (OPtr<IHostValueStore> store = lookupHostService<IHostValueStore>(RUX::IoUnits::extensionHostContext()))
            store->setInt(RUX::kBassManagementSection, kKnobs[size_t(knob)].key, value.getValue());
        if (!racks().empty()) {
            m_pending[knob] = valueString(&value);
        }
    }
    if (isActiveTag(tag))
        enableValue(tag - kFirstActiveTag + kFirstKnobTag, value.getValue() != 0);
    return kResultOk;
}

void BassManagementViewController::flush()
{
    for (const auto& [knob, text] : m_pending)
        sendToRacks(knob, text);
    m_pending.clear();
}

void BassManagementViewController::poll()
{
    const int32 now = m_clock.ticks();
    if (now >= m_lastPoll && now - m_lastPoll <= kPollMs)
        return;
    m_lastPoll = now;
    if (!m_store || !RUX::IoUnits::extensionHostContext())
        return;
    int32 on = 0;
    m_store->getInt(RUX::kBassManagementSection, RUX::kBassManagementSwitchKey, &on);
    if (on == m_lastSwitch)
        return;
    m_lastSwitch = on;
    setValue(kBassSwitchTag, on, true);
}

void BassManagementViewController::update(FUnknown* changed, int32 message)
{
    changed = identityOf(changed);
    if (!changed || (message != IDependent::kChanged && message != kRefreshMessage))
        return;
    const bool watched = changed == identityOf(m_controlRoom.controlRoom())
        || changed == identityOf(m_controlRoom.portRegistry())
        || (m_outputSelect && changed == identityOf(m_outputSelect.get()));
    if (!watched)
        return;
    m_usable = isUsable();
    enableValue(kBassSwitchTag, m_usable);
    if (m_presets)
        m_presets->enableControls(m_usable);
    if (!m_usable) {
        loadFromStore();
        m_listDirty = true;
    }
    m_statusDirty = true;
}

TrackMixer::IMixerObject* BassManagementViewController::selectedConnectedOutput()
{
    TrackMixer::IMixerObject* output = RUX::selectedSpeakerChannel(m_controlRoom);
    return output && m_controlRoom.connectedPortCount(output) > 0 ? output : nullptr;
}

bool BassManagementViewController::isUsable()
{
    return findMixerChannel(m_controlRoom.controlRoom(), RUX::kSpeakerOutChannel) && selectedConnectedOutput()
        && findFormat(RUX::selectedSpeakerArrangement(m_controlRoom));
}

const std::array<bool, BassManagementViewController::kKnobCount>* BassManagementViewController::activeKnobs()
{
    const Format* format = findFormat(RUX::selectedSpeakerArrangement(m_controlRoom));
    return format ? &format->active : nullptr;
}

void BassManagementViewController::onIdle()
{
    if (m_listDirty) {
        m_listDirty = false;
        if (m_presets) {
            m_presets->fillMenu();
            m_presets->enableControls(m_usable);
        }
    }
    if (m_statusDirty) {
        m_statusDirty = false;
        evaluateStatus();
        if (m_presets)
            m_presets->enableControls(m_usable);
    }
}

void BassManagementViewController::evaluateStatus()
{
    if (!getValues().valueObjectByTag(kStatusTag))
        return;
    const bool outputExists = findMixerChannel(m_controlRoom.controlRoom(), RUX::kSpeakerOutChannel) != nullptr;
    const bool selected = RUX::selectedSpeakerChannel(m_controlRoom) != nullptr;
    const Format* format = selected ? findFormat(RUX::selectedSpeakerArrangement(m_controlRoom)) : nullptr;
    setValue(kStatusTag, format ? format->status : kNoFormatStatus, true);
    setValue(kHideTextTag, outputExists ? 0 : 1, true);
    const bool connected = selectedConnectedOutput() != nullptr;
    for (int32 index = 0; index < kKnobCount; ++index) {
        enableValue(kFirstActiveTag + index, outputExists);
        const bool active = outputExists && connected && format && format->active[size_t(index)];
        setValue(kFirstActiveTag + index, active ? 1 : 0, true);
    }
}

bool BassManagementViewController::storePreset(FAttributes& attributes)
{
    const String name = RUX::selectedSpeakerArrangement(m_controlRoom);
    if (!findFormat(name))
        return true;
    IValue* onOff = getValues().valueObjectByTag(kBassSwitchTag);
    attributes.setInt64(RUX::kBassManagementSwitchKey, onOff ? onOff->getValue() : 0);
    attributes.setString(RUX::kSurroundFormatKey, name, true);
    if (!onOff)
        return true;
    for (int32 index = 0; index < kKnobCount; ++index) {
        IValue* knob = getValues().valueObjectByTag(kFirstKnobTag + index);
        attributes.setInt64(kKnobs[size_t(index)].key, knob ? knob->getValue() : 0);
    }
    return true;
}

bool BassManagementViewController::restorePreset(FAttributes& attributes)
{
    int32 on = 0;
    attributes.getInt32(RUX::kBassManagementSwitchKey, on);
    setValue(kBassSwitchTag, on, false);
    applySwitch(on != 0);
    const std::array<bool, kKnobCount>* active = activeKnobs();
    if (selectedConnectedOutput() && active) {
        for (int32 index = 0; index < kKnobCount; ++index) {
            int32 stored = 0;
            if ((*active)[size_t(index)] && attributes.getInt32(kKnobs[size_t(index)].key, stored))
                setValue(kFirstKnobTag + index, stored, true);
        }
    }
    // Each rack gets the pending knobs in index order in one batch, which its last item
    // sends: a format without the amplifier would otherwise leave the batch unsent.
    const std::vector<RUX::ITQ16D_Device*> targets = racks();
    for (RUX::ITQ16D_Device* rack : targets) {
        for (auto entry = m_pending.begin(); entry != m_pending.end(); ++entry)
            rack->setSetupValue(itemOf(entry->first).c_str(), entry->second, String(""), std::next(entry) == m_pending.end());
    }
    m_pending.clear();
    return true;
}

} // namespace RUX_HardwareSetup
