/*
 * Fills a monitor's setup page with one row per speaker and carries edits from it to the racks and
 * the store. initialize makes the values and the ticker, and has to run before the rows are
 * refreshed. refreshChannels reads the monitor's mixer channel, its ports and the stored settings
 * into the rows, while updateAvailability redoes just the label and the rows' availability. An
 * edit arrives in onValueChanged, which writes the store and, while this monitor is the selected
 * output, also sends a speaker switch at once or leaves a level pending for flushPending.
 */
#include "extension/iounit/setup/AttDelayMonitorViewController.h"

#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/MonitorStore.h"
#include "extension/iounit/SpeakerOutput.h"
#include "extension/iounit/setup/PageTicker.h"
#include "extension/iounit/setup/AttDelayLevelFormatter.h"
#include "extension/iounit/setup/AttDelayTexts.h"
#include "extension/model/SpeakerArrangementNames.h"

#include "base/core/runtime/Assert.h"
#include "base/modules/host/IHostListItems.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IPortRegistryNotification.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IRoutingList.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/IValueFormatterHost.h"
#include "base/runtime/valueobjects/ValueText.h"

#include <bit>
#include <cstdio>

using namespace Quillmark;

namespace RUX_HardwareSetup {

namespace {

constexpr int32 kLabelTag = 0;
constexpr int32 kMonitorNameTag = 1;
constexpr int32 kFirstRowTag = 2;
constexpr int32 kNameLength = 32;
// Pending attenuations and delays go to the racks on this tick.
constexpr int32 kFlushIntervalMs = 200;
// An item list that holds nothing but its end marker, used to empty a row's attenuation or delay
// list.
constexpr const char16* kNoItems[] { nullptr };

// The names of a row's values, in the order of RowField, formatted with the speaker number.
constexpr const char8* kRowNames[] { "channelavailable%d", "spkmute%d", "channelname%d", "portname%d", "att%d",
    "delay%d", "hide_string%d" };

// Names count speakers from 1 while the code counts from 0, so speaker 0 gives "att1". The longest
// pattern has 16 letters before the number, so any int fits in the buffer with its terminator.
std::string rowName(int32 field, int32 speaker)
{
    char name[kNameLength] {};
    std::snprintf(name, sizeof name, kRowNames[field], int(speaker + 1));
    return name;
}

void setFormatter(IValue* value, AttDelayLevelFormatter::Kind kind)
{
    // A value that takes no formatter is left as it is and keeps its own text parsing.
    OPtr<IValueFormatterHost> host = adoptRef(queryInterfaceOf<IValueFormatterHost>(value));
    if (!host)
        return;
    OPtr<AttDelayLevelFormatter> formatter = adoptRef(new AttDelayLevelFormatter(kind));
    host->setFormatter(formatter.get());
}

} // namespace

// m_sender is built from m_controlRoom, so m_controlRoom has to stay declared before it in the
// class.
AttDelayMonitorViewController::AttDelayMonitorViewController(IHostServiceDirectory* hostContext, int32 monitorIndex)
    : SetupController(hostContext, false)
    , m_monitorIndex(monitorIndex)
    , m_controlRoom(hostContext)
    , m_store(lookupHostService<IHostValueStore>(hostContext))
    , m_sender(m_controlRoom)
{
    QM_ASSERT(monitorIndex >= 0 && monitorIndex < RUX::MonitorStore::kMonitorCount, "a monitor is one of the four");
}

AttDelayMonitorViewController::~AttDelayMonitorViewController() = default;

// Rows follow one another in blocks of kFieldCount tags after the label and the name. With the
// seven fields of kRowNames, the attenuation (field 4) of speaker 1 has tag 2 + 7 * 1 + 4 = 13.
// onValueChanged undoes this sum, so the two must change together.
int32 AttDelayMonitorViewController::tagOf(int32 speaker, RowField field)
{
    return kFirstRowTag + kFieldCount * speaker + field;
}

IValue* AttDelayMonitorViewController::rowValue(int32 speaker, RowField field) const
{
    return getValues().valueObjectByTag(tagOf(speaker, field));
}

tresult AttDelayMonitorViewController::initialize()
{
    values().addBoolValue(kLabelTag, "label_available", true);
    values().addStringValue(kMonitorNameTag, "monitorname", u"");
    for (int32 speaker = 0; speaker < kRows; ++speaker) {
        values().addBoolValue(tagOf(speaker, kAvailable), rowName(kAvailable, speaker).c_str(), true);
        values().addBoolValue(tagOf(speaker, kSpeaker), rowName(kSpeaker, speaker).c_str(), false);
        values().addStringValue(tagOf(speaker, kChannelName), rowName(kChannelName, speaker).c_str(), u"");
        values().addStringValue(tagOf(speaker, kPortName), rowName(kPortName, speaker).c_str(), u"");
        // The attenuation starts on the choice for 0, whereas the delay list below is given no
        // starting choice.
        values().addListValue(tagOf(speaker, kAttenuation), rowName(kAttenuation, speaker).c_str(),
            AttDelayTexts::attenuationItems(), AttDelayTexts::attenuationItems()[AttDelayTexts::attenuationIndex(0)]);
        values().addListValue(tagOf(speaker, kDelay), rowName(kDelay, speaker).c_str(), AttDelayTexts::delayItems(),
            nullptr);
        values().addBoolValue(tagOf(speaker, kHide), rowName(kHide, speaker).c_str(), false);
        setFormatter(rowValue(speaker, kAttenuation), AttDelayLevelFormatter::Kind::attenuation);
        setFormatter(rowValue(speaker, kDelay), AttDelayLevelFormatter::Kind::delay);
    }
    // The callback holds a bare pointer to this controller, so the ticker must not tick after the
    // controller has gone.
    m_ticker = adoptRef(new PageTicker(kFlushIntervalMs, [this] { flushPending(); }));
    return kResultOk;
}

// The store is written for every switch or level edit, so a monitor that is not the selected
// output keeps its settings too; the racks get the edit only while it is selected.
tresult AttDelayMonitorViewController::onValueChanged(int32 tag, IValue& value)
{
    if (tag == kLabelTag || tag == kMonitorNameTag)
        return kResultOk;
    // Tag 13 gives row 11, which splits into speaker 11 / 7 = 1 and field 11 % 7 = 4, the
    // attenuation. Tags outside the rows are answered with kResultFalse.
    const int32 row = tag - kFirstRowTag;
    if (row < 0 || row >= kRows * kFieldCount)
        return kResultFalse;
    const int32 speaker = row / kFieldCount;
    RUX::MonitorStore store(m_store.get());
    switch (RowField(row % kFieldCount)) {
    case kSpeaker:
        if (isPlayed())
            m_sender.sendSpeakerSwitch(monitorChannel(), speaker, value.getValue() != 0);
        // The store counts speakers from 1, the sender and the pending texts from 0; the monitor
        // index counts from 0 in both.
        store.setSpeakerSwitch(m_monitorIndex, speaker + 1, value.getValue());
        break;
    case kAttenuation:
        // A later edit of the same speaker replaces the pending text, so several quick changes
        // between two ticks leave just the last one to send.
        if (isPlayed())
            m_pendingAttenuations[speaker] = valueString(&value);
        store.setAttenuationText(m_monitorIndex, speaker + 1, valueString(&value));
        break;
    case kDelay:
        if (isPlayed())
            m_pendingDelays[speaker] = valueString(&value);
        store.setDelayText(m_monitorIndex, speaker + 1, valueString(&value));
        break;
    // The remaining fields are for show: their changes are accepted without being stored or sent.
    default:
        break;
    }
    return kResultOk;
}

// Looked up afresh on each call, so a changed control room is followed. The result is null when
// the monitor has no channel, which callers that use it directly have to check.
TrackMixer::IMixerObject* AttDelayMonitorViewController::monitorChannel() const
{
    return findNthMixerChannel(m_controlRoom.controlRoom(), RUX::kSpeakerOutChannel, m_monitorIndex);
}

bool AttDelayMonitorViewController::isPlayed()
{
    return m_controlRoom.getOutputSelect() == m_monitorIndex;
}

void AttDelayMonitorViewController::flushPending()
{
    m_sender.flushLevels(monitorChannel(), m_pendingAttenuations, m_pendingDelays);
}

// Turns off the label and each row's availability, but leaves the texts, lists and stored settings
// alone.
void AttDelayMonitorViewController::showAbsentMonitor()
{
    setValue(kLabelTag, 0, true);
    for (int32 speaker = 0; speaker < kRows; ++speaker)
        setChannelAvailable(speaker, false);
}

void AttDelayMonitorViewController::updateAvailability()
{
    TrackMixer::IMixerObject* channel = monitorChannel();
    if (!channel) {
        showAbsentMonitor();
        return;
    }
    setValue(kLabelTag, 1, true);
    OPtr<TrackMixer::IRoutingList> ports = RUX::channelPorts(channel);
    if (!ports)
        return;
    // With six ports, speakers 0 to 5 become available and the later rows do not.
    for (int32 speaker = 0; speaker < kRows; ++speaker)
        setChannelAvailable(speaker, speaker < ports->countEntries());
}

void AttDelayMonitorViewController::refreshChannels()
{
    TrackMixer::IMixerObject* channel = monitorChannel();
    if (!channel) {
        showAbsentMonitor();
        return;
    }
    if (IValue* name = getValues().valueObjectByTag(kMonitorNameTag)) {
        // The name is set without notification, as it is shown from the mixer and is not an edit.
        name->setTextNotify(valueText(channel->findValue("name")).c_str(), false);
    }
    OPtr<TrackMixer::IRoutingList> ports = RUX::channelPorts(channel);
    // Without a port list the rows and the label keep their former state, though the monitor's
    // name has already been renewed.
    if (!ports)
        return;
    const bool known = RUX::speakerPositions(channel) != nullptr;
    const int32 count = ports->countEntries();
    for (int32 speaker = 0; speaker < kRows; ++speaker) {
        setChannelAvailable(speaker, speaker < count);
        // Rows beyond the port count are just marked unavailable; their texts and levels are not
        // touched.
        if (speaker < count)
            refreshRow(speaker, ports->getPort(speaker), ports->getSpeakerMask(speaker));
    }
    setValue(kLabelTag, 1, true);
    if (known)
        return;
    // Without speaker positions the rows stay filled but cannot be edited. This has to come after
    // refreshRow, which enables the same fields and would undo it.
    for (int32 speaker = 0; speaker < count && speaker < kRows; ++speaker) {
        for (RowField field : { kSpeaker, kChannelName, kPortName, kAttenuation, kDelay })
            enableValue(tagOf(speaker, field), false);
    }
}

void AttDelayMonitorViewController::refreshRow(int32 speaker, IHostPort* port, uint64 speakerMask)
{
    RUX::MonitorStore store(m_store.get());
    // An entry without a port gets empty names, empty level lists and the hide flag. The stored
    // switch and levels are not read or changed, so they can be shown again once a port is there.
    if (!port) {
        enableValue(tagOf(speaker, kSpeaker), false);
        for (RowField field : { kChannelName, kPortName }) {
            enableValue(tagOf(speaker, field), false);
            setText(speaker, field, String(""), false);
        }
        for (RowField field : { kAttenuation, kDelay })
            setLevelList(speaker, field, false);
        setValue(tagOf(speaker, kHide), 1, true);
        return;
    }
    enableValue(tagOf(speaker, kSpeaker), true);
    setSpeakerOn(speaker, store.speakerSwitch(m_monitorIndex, speaker + 1));
    enableValue(tagOf(speaker, kChannelName), true);
    // The index passed is the number of set bits less one: a mask of 0x7 has three bits and passes
    // 2, and an empty mask passes -1.
    setText(speaker, kChannelName, String(getSpeakerName(speakerMask, std::popcount(speakerMask) - 1)), false);
    enableValue(tagOf(speaker, kPortName), true);
    setText(speaker, kPortName, portName(port), false);
    // The lists are filled before the stored texts are set, because those texts select among the
    // lists' choices.
    setLevelList(speaker, kAttenuation, true);
    setLevelList(speaker, kDelay, true);
    String text;
    // A level that the store does not have leaves the row's present choice standing.
    if (store.attenuationText(m_monitorIndex, speaker + 1, text))
        setAttText(speaker, text);
    if (store.delayText(m_monitorIndex, speaker + 1, text))
        setDelayText(speaker, text);
    setValue(tagOf(speaker, kHide), 0, true);
}

String AttDelayMonitorViewController::portName(IHostPort* port) const
{
    OPtr<IHostPortNames> names = adoptRef(queryInterfaceOf<IHostPortNames>(m_controlRoom.portRegistry()));
    // A port registry that does not offer port names gives an empty name.
    return String(names ? names->getPortName(port) : u"");
}

void AttDelayMonitorViewController::setText(int32 speaker, RowField field, const String& text, bool notify) const
{
    IValue* value = rowValue(speaker, field);
    if (!value)
        return;
    // The conversion works in place, so it is done on a copy of the caller's text. A null wide
    // text is passed on as an empty one.
    String wide(text);
    wide.toWideString();
    if (notify)
        value->setText(wide.wideText() ? wide.wideText() : u"");
    else
        value->setTextNotify(wide.wideText() ? wide.wideText() : u"", false);
}

void AttDelayMonitorViewController::setLevelList(int32 speaker, RowField field, bool filled) const
{
    IValue* value = rowValue(speaker, field);
    IHostValue* hostValue = getValues().findValueByTag(tagOf(speaker, field));
    // The enabled state also records whether the list is filled, so a repeated refresh does not
    // set the items again. A list emptied or disabled earlier is refilled when its port returns.
    if (!value || !hostValue || value->isEnabled() == filled)
        return;
    if (OPtr<IHostListItems> list = adoptRef(queryInterfaceOf<IHostListItems>(hostValue)))
        list->setItems(filled ? (field == kAttenuation ? AttDelayTexts::attenuationItems() : AttDelayTexts::delayItems())
                              : kNoItems);
    value->setEnabled(filled);
}

// Any nonzero stored switch becomes 1, and the value's target is told of it.
void AttDelayMonitorViewController::setSpeakerOn(int32 speaker, int32 on)
{
    if (IValue* value = rowValue(speaker, kSpeaker))
        value->setValueNotify(on ? 1 : 0, true);
}

// Stored levels are set with notification, unlike the channel and port names, which are set
// silently.
void AttDelayMonitorViewController::setAttText(int32 speaker, const String& text)
{
    setText(speaker, kAttenuation, text, true);
}

void AttDelayMonitorViewController::setDelayText(int32 speaker, const String& text)
{
    setText(speaker, kDelay, text, true);
}

void AttDelayMonitorViewController::setChannelAvailable(int32 speaker, bool available)
{
    setValue(tagOf(speaker, kAvailable), available ? 1 : 0, true);
}

// A missing row value reads as 0, the same as a switch that is off.
int32 AttDelayMonitorViewController::speakerOn(int32 speaker) const
{
    IValue* value = rowValue(speaker, kSpeaker);
    return value ? value->getValue() : 0;
}

String AttDelayMonitorViewController::rowText(int32 speaker, RowField field) const
{
    return valueString(rowValue(speaker, field));
}

// The level is worked out from the text shown, not from the choice's index, and a missing row
// value gives 0.
double AttDelayMonitorViewController::levelValue(bool attenuation, int32 speaker) const
{
    IValue* value = rowValue(speaker, attenuation ? kAttenuation : kDelay);
    if (!value)
        return 0;
    const String text = valueString(value);
    return attenuation ? AttDelayTexts::attenuationLevel(text) : AttDelayTexts::delayLevel(text);
}

} // namespace RUX_HardwareSetup
