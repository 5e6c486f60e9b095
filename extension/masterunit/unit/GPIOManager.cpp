/*
 * Connects the unit's GPIO ports with values of the host's control room. Input bytes are only
 * stored by takeInputs(); onIdle() then compares them with the last states handled and changes the
 * host value of each port that moved. In the other direction the values behind the output ports
 * are watched, and a change in them is packed into bytes and sent. Both directions find their
 * value by function code through hostValueOf(). A settings message rereads the whole setup and
 * rebinds the outputs, and close() undoes all registrations.
 */
#include "extension/masterunit/unit/GPIOManager.h"

#include "extension/device/encode/KIV_EncodeGPIOData.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/console/IKIV_SetupItem.h"
#include "extension/settings/gpio/IKIV_GPIOByteValue.h"
#include "extension/settings/gpio/IKIV_GPIODeviceItem.h"
#include "extension/settings/gpio/IKIV_GPIOPortItem.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/messages/IMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/timers/UTimer.h"

#include <algorithm>
#include <string>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;
using namespace kiv_setup;

namespace JMU {

namespace {

// The output bytes go to the unit's monitor session.
constexpr uint8 kOnMonitorSession = 1;
// A byte of input data with this bit set carries no states.
constexpr uint8 kNotStatesBit = 0x80;
// A data byte carries its group in bits 4 to 6 and four port states in bits 0 to 3. Byte 0x25 is
// group 2 with bits 0 and 2 set: ports 8 and 10 on, 9 and 11 off, counted from 0.
constexpr int32 kGroupShift = 4;
constexpr uint8 kGroupMask = 0x07;
// "MsgGPIOData" holds at most this many bytes.
constexpr int64 kMaxInputBytes = 255;
// The smart switch's timer is made with this interval and started with the delay.
constexpr int32 kSmartTimerMs = 50;
// The delay setting counts in steps of this length: 3 gives 300 ms.
constexpr int32 kDelayUnitMs = 100;
// "SmartSwitchTalkBackDelay" 0 makes talkback inputs toggle, 4 momentary.
constexpr int32 kToggleDelay = 0;
constexpr int32 kMomentaryDelay = 4;
// Only the inputs with these codes follow the talkback delay setting.
constexpr uint8 kFirstTalkback = 1;
constexpr uint8 kLastTalkback = 4;
// The codes of the kTag row below; their inputs are always momentary.
constexpr uint8 kFirstTagged = 30;
constexpr uint8 kLastTagged = 33;
// The dependents' change message besides IDependent::kChanged.
constexpr int32 kWillChange = 0;
// A port setting's "not set".
constexpr uint8 kUnset = 255;

// How a row of the function table picks the value of its i-th code.
enum class Spread {
    kName, // names[0] of the control room or of the channel
    kNames, // names[i] of the channel
    kNumberedName, // names[0] formatted with i + 1, of the control room
    kNthChannel, // names[0] of the i-th channel of that name
    kTag, // the control room's parameter of tag + i
};

// One run of function codes, from first to first + count - 1. Codes between the runs have no host
// value. For kTag the names are null and tag is used; the other spreads leave tag at 0.
struct FunctionRow {
    uint8 first;
    uint8 count;
    const char8* channel; // null: the control room itself
    Spread spread;
    const char8* const* names;
    int32 tag;
};

// The six input proxies of a monitor channel.
constexpr const char8* kInputProxies[] { "inputMixProxy", "inputExtReturnProxy", "inputStudioProxy1",
    "inputStudioProxy2", "inputStudioProxy3", "inputStudioProxy4" };
// A single name still needs an array, because a row points to a list of names.
constexpr const char8* kTalkback[] { "talkback" };
constexpr const char8* kTalkbackEnable[] { "talkbackEnable" };
constexpr const char8* kMultipleSource[] { "multipleMonitorSource" };
constexpr const char8* kSourceSelect[] { "monitorSourceSelect%d" };
constexpr const char8* kMute[] { "mute" };
constexpr const char8* kAlertDim[] { "enableAlertDim" };

// The host value of every function code.
constexpr FunctionRow kFunctions[] {
    { 0, 1, nullptr, Spread::kName, kTalkback, 0 },
    { 1, 4, "TalkbackChannel", Spread::kNthChannel, kTalkbackEnable, 0 },
    { 10, 1, nullptr, Spread::kName, kMultipleSource, 0 },
    { 11, 8, nullptr, Spread::kNumberedName, kSourceSelect, 0 },
    { 30, 4, nullptr, Spread::kTag, nullptr, 16399 },
    { 40, 6, "ControlRoomChannel", Spread::kNames, kInputProxies, 0 },
    { 50, 6, "HeadphoneChannel", Spread::kNames, kInputProxies, 0 },
    { 60, 1, "ControlRoomChannel", Spread::kName, kMute, 0 },
    { 61, 1, "HeadphoneChannel", Spread::kName, kMute, 0 },
    { 62, 4, "StudioChannel", Spread::kNthChannel, kMute, 0 },
    { 70, 1, nullptr, Spread::kName, kAlertDim, 0 },
};

// index is the code's place within its row, counted from 0, and must be below row.count, as kNames
// uses it unchecked. Null comes back when the channel is missing.
IValue* valueOfRow(IMixerObject* controlRoom, const FunctionRow& row, int32 index)
{
    switch (row.spread) {
    case Spread::kTag:
        return controlRoom->findValueById(row.tag + index);
    case Spread::kNumberedName:
        // Code 13 lies in the row that starts at 11, so index is 2 and the name becomes
        // "monitorSourceSelect3". The temporary string lives until the call has returned, which
        // keeps its text valid.
        return controlRoom->findValue(String().printf(row.names[0], index + 1).narrowText());
    case Spread::kNthChannel: {
        IMixerObject* channel = findNthMixerChannel(controlRoom, row.channel, index);
        return channel ? channel->findValue(row.names[0]) : nullptr;
    }
    case Spread::kNames:
    case Spread::kName:
        break;
    }
    // What is left are the two spreads with fixed names. They differ only in which name is taken.
    IMixerObject* owner = row.channel ? findMixerChannel(controlRoom, row.channel) : controlRoom;
    const char8* name = row.spread == Spread::kNames ? row.names[index] : row.names[0];
    return owner ? owner->findValue(name) : nullptr;
}

// Two interface pointers of one object can differ, but asking each for FUnknown gives the same
// pointer. Null matches nothing, not even null.
bool sameObject(FUnknown* left, FUnknown* right)
{
    if (!left || !right)
        return false;
    OPtr<FUnknown> leftIdentity = adoptRef(queryInterfaceOf<FUnknown>(left));
    OPtr<FUnknown> rightIdentity = adoptRef(queryInterfaceOf<FUnknown>(right));
    return leftIdentity && leftIdentity.get() == rightIdentity.get();
}

// The byte of a GPIO setting, reached through its group interface; fallback without it.
template<class Group>
uint8 readByte(IHostServiceDirectory* directory, const String& key, uint8 fallback)
{
    OPtr<Group> group = adoptRef(queryInterfaceOf<Group>(findSetupItem(kMasterSection, directory, key.narrowText())));
    return group ? static_cast<IKIV_GPIOByteValue<Group>*>(group.get())->getValue() : fallback;
}

// Ports count from 0 here and from 1 in the settings: input port 0 with "Target" is
// "GPIOInPort1Target".
String portKey(bool input, int32 port, const char8* kind)
{
    return String().printf(input ? "GPIOInPort%d%s" : "GPIOOutPort%d%s", port + 1, kind);
}

String deviceEnableKey(int32 device)
{
    return String().printf("GPIODevice%dEnable", device + 1);
}

constexpr const char8* kMasterEnableKey = "GPIOMasterEnable";
// The settings of a port the manager reads; an input's also has its device.
constexpr const char8* kPortKinds[] { "Target", "Function1", "Function2", "Device" };
// Outputs take the first three kinds, so "Device" has to stay last in the list above.
constexpr int32 kOutputKinds = 3;

} // namespace

GPIOManager::GPIOManager(IHostServiceDirectory* hostContext, IUnitCommunication* communication, int32 deviceId)
    : CR_Device(hostContext)
    , m_hostContext(hostContext)
    , m_communication(communication)
    , m_deviceId(deviceId)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
{
    m_disableControlRoom = controlRoom() ? controlRoom()->findValue("disableControlRoom") : nullptr;
    // This already binds the outputs and sends their first states. It relies on m_updateHandler,
    // which the initialiser list has set by now.
    readSetup();
    watch(controlRoom());
    // The value itself is not read here; its change reaches update(), which then looks up all
    // output values again.
    watch(m_disableControlRoom.get());
    joinSetupGroups(true);
    if (const OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(hostContext))
        m_registered = idle->addIdleHandler(this) == kResultOk;
}

GPIOManager::~GPIOManager()
{
    close();
}

// Can be called early and again from the destructor; only the first call does anything. m_closed
// is set first, which also makes onIdle() return at once.
void GPIOManager::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_registered)
        if (const OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(m_hostContext))
            idle->removeIdleHandler(this);
    m_registered = false;
    joinSetupGroups(false);
    // The values must be unwatched while m_watched still holds them.
    for (const IPtr<IValue>& value : m_watched)
        unwatch(value.get());
    m_watched.clear();
    unwatch(m_disableControlRoom.get());
    m_disableControlRoom = nullptr;
    unwatch(controlRoom());
    // The timers report to this object, so none may go on running after it has closed.
    for (OPtr<UTimer>& timer : m_timers) {
        if (timer)
            timer->stop();
        timer = nullptr;
    }
}

tresult GPIOManager::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IIdleHandler>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

// Joining and leaving build the same list of keys, so every group joined is also left. A key added
// for reading must be added here too, or its changes go unnoticed.
void GPIOManager::joinSetupGroups(bool join)
{
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    std::vector<String> keys { String(kMasterEnableKey) };
    for (int32 device = 0; device < kDevices; ++device)
        keys.push_back(deviceEnableKey(device));
    for (int32 port = 0; port < kPorts; ++port) {
        for (const char8* kind : kPortKinds)
            keys.push_back(portKey(true, port, kind));
        for (int32 kind = 0; kind < kOutputKinds; ++kind)
            keys.push_back(portKey(false, port, kPortKinds[kind]));
    }
    for (const String& key : keys) {
        IKIV_SetupItem* item = findSetupItem(kMasterSection, m_hostContext, key.narrowText());
        if (!item)
            continue;
        if (join)
            messenger->addToGroup(item->getMessageGroup(), this);
        else
            messenger->removeFromGroup(item->getMessageGroup(), this);
    }
}

// Ignores a null object or a missing update handler, so callers pass on what they have without
// checking.
void GPIOManager::watch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->addDependent(object, this);
}

void GPIOManager::unwatch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->removeDependent(object, this);
}

void GPIOManager::readSetup()
{
    // Starts from the defaults, so nothing of the previous setup survives a reread.
    m_setup = Setup {};
    m_setup.masterEnable = readByte<IKIV_GPIODeviceItem>(m_hostContext, String(kMasterEnableKey), 0) != 0;
    for (int32 device = 0; device < kDevices; ++device)
        m_setup.deviceEnable[device] = readByte<IKIV_GPIODeviceItem>(m_hostContext, deviceEnableKey(device), 0) != 0;
    for (int32 port = 0; port < kPorts; ++port) {
        for (bool input : { true, false }) {
            PortSetup& setup = input ? m_setup.inputs[port] : m_setup.outputs[port];
            setup.target = readByte<IKIV_GPIOPortItem>(m_hostContext, portKey(input, port, kPortKinds[0]), 0);
            // A function that cannot be read becomes 255, a code that no row of the table covers,
            // so the port finds no host value.
            setup.function1 = readByte<IKIV_GPIOPortItem>(m_hostContext, portKey(input, port, kPortKinds[1]), kUnset);
            setup.function2 = readByte<IKIV_GPIOPortItem>(m_hostContext, portKey(input, port, kPortKinds[2]), kUnset);
            if (input)
                setup.device = readByte<IKIV_GPIOPortItem>(m_hostContext, portKey(input, port, kPortKinds[3]), kUnset);
        }
    }
    // The function codes may have changed, so the values watched until now may be the wrong ones.
    rebindOutputs();
}

// Finds the row that holds the code and turns the code into a place in it. Code 43 falls in the
// row that starts at 40, place 3, which is "inputStudioProxy2" of the control room channel. A code
// outside all rows gives null.
IValue* GPIOManager::hostValueOf(uint8 code)
{
    IMixerObject* room = controlRoom();
    if (!room)
        return nullptr;
    for (const FunctionRow& row : kFunctions) {
        if (code < row.first || code >= row.first + row.count)
            continue;
        IValue* value = valueOfRow(room, row, code - row.first);
        // The first talkback input falls back to the control room's own talkback.
        if (!value && code == kFirstTalkback)
            value = room->findValue("talkback");
        return value;
    }
    return nullptr;
}

// Moves the watching from the old set of values to the new one by their difference: a value in
// both sets is left alone, so it is neither dropped nor added twice.
void GPIOManager::rebindOutputs()
{
    std::vector<IPtr<IValue>> found;
    for (const PortSetup& port : m_setup.outputs) {
        if (!isBound(port))
            continue;
        IValue* value = hostValueOf(port.function2);
        // Several ports may show the same value; it is watched just once.
        if (value && std::find(found.begin(), found.end(), value) == found.end())
            found.emplace_back(value);
    }
    for (const IPtr<IValue>& old : m_watched)
        if (std::find(found.begin(), found.end(), old) == found.end())
            unwatch(old.get());
    for (const IPtr<IValue>& value : found)
        if (std::find(m_watched.begin(), m_watched.end(), value) == m_watched.end())
            watch(value.get());
    // Replaced only after the old values were unwatched, since m_watched is what keeps them alive.
    m_watched = std::move(found);
    updateOutputs();
}

// Works out all ports afresh from the host values. A port that is unbound or has no value counts
// as off.
void GPIOManager::updateOutputs()
{
    States states {};
    for (int32 port = 0; port < kPorts; ++port) {
        const PortSetup& setup = m_setup.outputs[port];
        IValue* value = isBound(setup) ? hostValueOf(setup.function2) : nullptr;
        states[port] = value && value->getValue() != 0 ? 1 : 0;
    }
    const bool changed = states != m_outputs;
    m_outputs = states;
    // The first result is sent even if it equals the initial states; later ones only when
    // something changed.
    if (!m_firstSent || changed) {
        m_firstSent = true;
        sendOutputs();
    }
}

// Uses the layout of the input bytes. With ports 5 and 7 on, group 1 gives 0x10, plus bit 1 (0x02)
// and bit 3 (0x08), so 0x1A; a group with no port on still sends its number.
GPIOManager::OutputBytes GPIOManager::packOutputs(const States& states)
{
    OutputBytes bytes {};
    for (int32 group = 0; group < kOutputBytes; ++group) {
        uint8 byte = uint8(group << kGroupShift);
        for (int32 bit = 0; bit < kPortsPerByte; ++bit)
            if (states[group * kPortsPerByte + bit] != 0)
                byte |= uint8(1 << bit);
        bytes[group] = byte;
    }
    return bytes;
}

void GPIOManager::sendOutputs()
{
    send(packOutputs(m_outputs));
}

void GPIOManager::send(const OutputBytes& bytes)
{
    KIV_EncodeGPIOData(bytes.data(), uint32(bytes.size())).send(m_communication, m_deviceId, kOnMonitorSession);
}

// Only records the states; the host values change later in onIdle(). An input that goes on and off
// again between two idle calls therefore has no effect.
void GPIOManager::takeInputs(IMessage& message)
{
    int64 length = 0;
    message.getInt("Length", &length);
    length = std::clamp<int64>(length, 0, kMaxInputBytes);
    // The bytes are numbered from 1: "Data1", "Data2" and so on.
    for (int64 index = 1; index <= length; ++index) {
        int64 byte = 0;
        // A byte the message lacks is not read as 0: it would clear four inputs.
        if (message.getInt(("Data" + std::to_string(index)).c_str(), &byte) != kResultOk)
            continue;
        if ((byte & kNotStatesBit) != 0 || byte < 0)
            continue;
        const int32 group = int32((byte >> kGroupShift) & kGroupMask);
        for (int32 bit = 0; bit < kPortsPerByte; ++bit)
            m_newInputs[group * kPortsPerByte + bit] = uint8((byte >> bit) & 1);
    }
}

bool GPIOManager::isActiveInput(int32 port) const
{
    const PortSetup& setup = m_setup.inputs[port];
    // The device is checked against kDevices first, because it is the index into deviceEnable.
    return setup.device < kDevices && m_setup.masterEnable && m_setup.deviceEnable[setup.device]
        && setup.target == 1 && setup.function1 == 0 && setup.function2 != 0;
}

void GPIOManager::onIdle()
{
    if (m_closed)
        return;
    for (int32 port = 0; port < kPorts; ++port) {
        if (m_newInputs[port] == m_inputs[port])
            continue;
        // Taken over before the port is checked, so a change on an inactive port is used up and
        // does not take effect later when the port is enabled.
        m_inputs[port] = m_newInputs[port];
        if (!isActiveInput(port))
            continue;
        if (IValue* value = hostValueOf(m_setup.inputs[port].function2))
            inputChanged(port, *value, m_inputs[port] != 0);
    }
}

// Chooses how an input acts from its function code and the talkback delay. delayMs is written only
// for a smart switch: code 2 with a setting of 3 gives 300 ms.
GPIOManager::Behaviour GPIOManager::behaviourOf(uint8 code, int32& delayMs)
{
    if (code >= kFirstTagged && code <= kLastTagged)
        return Behaviour::kMomentary;
    if (code < kFirstTalkback || code > kLastTalkback)
        return Behaviour::kToggle;
    const int32 delay = getSmartSwitchTalkBackDelay(m_hostContext);
    if (delay == kToggleDelay)
        return Behaviour::kToggle;
    if (delay == kMomentaryDelay)
        return Behaviour::kMomentary;
    delayMs = delay * kDelayUnitMs;
    return Behaviour::kSmartSwitch;
}

void GPIOManager::inputChanged(int32 port, IValue& value, bool pressed)
{
    int32 delayMs = 0;
    switch (behaviourOf(m_setup.inputs[port].function2, delayMs)) {
    case Behaviour::kToggle:
        // Only the press switches; the release does nothing. Any value other than the minimum goes
        // to the minimum.
        if (pressed)
            value.setValueNotify(value.getValue() == value.getMin() ? value.getMax() : value.getMin(), true);
        return;
    case Behaviour::kMomentary: {
        const int32 wanted = pressed ? value.getMax() : value.getMin();
        // Skips the write when the value is already there, which spares its dependents a
        // notification.
        if (value.getValue() != wanted)
            value.setValueNotify(wanted, true);
        return;
    }
    case Behaviour::kSmartSwitch:
        smartSwitch(port, value, pressed, delayMs);
        return;
    }
}

// A short press latches, a long one holds. With 300 ms and the value off, a press switches on; a
// release after 200 ms finds the timer and leaves the value on, a release after 500 ms finds it
// gone and switches off. The port's timer slot is the only memory between press and release.
void GPIOManager::smartSwitch(int32 port, IValue& value, bool pressed, int32 delayMs)
{
    OPtr<UTimer>& timer = m_timers[port];
    if (pressed) {
        if (timer)
            timer->stop();
        timer = nullptr;
        // The value was on, so this press ends it. No timer is started, and the release that
        // follows just sets the minimum again.
        if (value.getValue() != value.getMin()) {
            value.setValueNotify(value.getMin(), true);
            return;
        }
        value.setValueNotify(value.getMax(), true);
        timer = adoptRef(new UTimer(this, port, kSmartTimerMs));
        timer->start(delayMs);
        return;
    }
    // With the timer gone the delay passed: a long press holds only while pressed.
    if (!timer)
        value.setValueNotify(value.getMin(), true);
    else
        timer->stop();
    timer = nullptr;
}

int32 GPIOManager::handleMessage(FMessage& message)
{
    // Besides timers, only the settings groups send messages here, so anything else means that a
    // setting changed.
    if (!message.isMessage("Timer")) {
        readSetup();
        return 1;
    }
    CmObject* fired = message.getObject("Timer");
    for (OPtr<UTimer>& timer : m_timers) {
        if (timer && static_cast<CmObject*>(timer.get()) == fired) {
            timer->stop();
            // The empty slot tells smartSwitch() that the delay has passed.
            timer = nullptr;
            return 1;
        }
    }
    // A timer that is no longer in a slot was already replaced or dropped; its late tick is
    // ignored.
    return 0;
}

void GPIOManager::update(FUnknown* changed, int32 message)
{
    const auto watched = std::find_if(m_watched.begin(), m_watched.end(),
        [changed](const IPtr<IValue>& value) { return sameObject(changed, value.get()); });
    if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed) {
        if (watched == m_watched.end())
            return;
        // Unwatched before erase(), which drops the reference and ends the iterator. The rebind
        // then looks for a successor.
        unwatch(watched->get());
        m_watched.erase(watched);
        rebindOutputs();
        return;
    }
    if (message != IDependent::kChanged && message != kWillChange)
        return;
    // A watched value only changes states. Any other object, such as the control room, may have
    // changed which values the codes lead to, so they are looked up again.
    if (watched != m_watched.end())
        updateOutputs();
    else
        rebindOutputs();
}

} // namespace JMU
