#include "sim/masterunit/SimMasterUnit.h"

#include "sim/common/CommandFile.h"
#include "sim/common/ControlItems.h"
#include "sim/common/GreyImage.h"
#include "sim/common/UnitWire.h"
#include "sim/masterunit/RfbWire.h"
#include "sim/unit/UnitLink.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace sim {

namespace {

constexpr std::uint8_t kDataClass = 2;
constexpr std::uint8_t kFramebufferKind = 0;
constexpr std::uint8_t kFramebufferArea = 1;
constexpr std::size_t kHeadBytes = 4;
constexpr std::uint8_t kGpioKind = 3;
// The unit's GPIO inputs and outputs, in bytes of four.
constexpr std::size_t kGpioBytes = 8;
constexpr std::uint64_t kMostByte = 0xFF;
// A display picture's pixels in its PNG file.
constexpr int kPictureScale = 4;

// The bytes in hex, one space between each two.
std::string hexBytes(const Bytes& bytes)
{
    std::string text;
    char digits[4];
    for (std::uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned>(byte));
        text += (text.empty() ? "" : " ") + std::string(digits);
    }
    return text;
}

// The first bytes of the tunnel as text, when they are: the server's version greets first.
std::string printable(const Bytes& bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size() && i < 12; ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (c == '\n')
            text += "\\n";
        else if (c >= 32 && c < 127)
            text += c;
        else
            return {};
    }
    return text;
}

// The panel's key symbols of the numeric keypad's keys, by the keys' names.
struct PanelKey {
    const char* name;
    std::uint32_t keysym;
};
constexpr PanelKey kPanelKeys[] = { { "0", 0x30 }, { "1", 0x31 }, { "2", 0x32 }, { "3", 0x33 }, { "4", 0x34 },
    { "5", 0x35 }, { "6", 0x36 }, { "7", 0x37 }, { "8", 0x38 }, { "9", 0x39 }, { "Delete", 0xFFFF }, { ".", 0x2E },
    { "+", 0x2B }, { "-", 0x2D }, { "BackSpace", 0xFF08 }, { "Return", 0xFF0D }, { "Escape", 0xFF1B },
    { "Right", 0xFF53 }, { "Left", 0xFF51 }, { "Insert", 0xFF63 } };
// An RFB key event: the message type, the down flag, two bytes of padding, the key symbol.
constexpr std::size_t kKeyEventBytes = 8;

std::optional<std::uint32_t> panelKeysym(const std::string& name)
{
    for (const PanelKey& key : kPanelKeys) {
        if (name == key.name)
            return key.keysym;
    }
    return std::nullopt;
}

} // namespace

SimMasterUnit::SimMasterUnit(Settings settings, Recorder& trace)
    : m_settings(std::move(settings))
    , m_trace(trace)
    , m_sessionRecord(m_settings.sessionRecord)
    , m_started(m_settings.traceOrigin.value_or(std::chrono::steady_clock::now()))
    , m_relay(relayHooks(), m_settings.awaitTimeout)
    , m_unit(unitSettings(), m_sessionRecord)
{
}

SimMasterUnit::~SimMasterUnit()
{
    // The relay's threads send into the unit's links: they end before the unit does.
    m_relay.close();
}

PanelRelay::Hooks SimMasterUnit::relayHooks()
{
    PanelRelay::Hooks hooks;
    hooks.forward = [this](const std::uint8_t* bytes, std::size_t count) { return sendTunnelData(bytes, count); };
    hooks.trace = [this](const std::string& line) { traceLine("relay", line); };
    hooks.viewerLeft = [this] {
        {
            std::lock_guard lock(m_lock);
            m_relayClosed = true;
        }
        m_changed.notify_all();
    };
    return hooks;
}

SimUnit::Settings SimMasterUnit::unitSettings()
{
    SimUnit::Settings unit;
    unit.modelId = 16;
    unit.deviceId = m_settings.unitKey;
    unit.name = u"Master unit";
    // The links deliver the host's items from their own threads.
    unit.link.onItem = [this](bool monitor, std::uint8_t portRole, const VrcmItem& item) {
        onHostItem(monitor, portRole, item);
    };
    unit.link.onEnded = [this](bool monitor, std::uint8_t portRole, const std::string& why) {
        traceLine("sim", UnitLink::endedLine(monitor, portRole, why));
    };
    return unit;
}

bool SimMasterUnit::join(const std::string& address, std::uint16_t remotePort, std::uint16_t monitorPort,
    std::string* failure)
{
    // The wait after the second join answers for both.
    std::string why;
    if (m_unit.joinDaw(address, monitorPort, true, &why) == 0)
        why = m_unit.joinDawAwaited(address, remotePort, false, m_settings.awaitTimeout);
    if (!why.empty()) {
        traceLine("sim", "could not join " + address + " ports " + std::to_string(remotePort) + " and " + std::to_string(monitorPort) + ": " + why);
        if (failure)
            *failure = why;
        return false;
    }
    char key[20];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(m_settings.unitKey));
    traceLine("sim", std::string("joined both sessions with key ") + key + " (device role " + std::to_string(kDeviceRole) + ")");
    return true;
}

std::optional<std::uint16_t> SimMasterUnit::openRelay(std::uint16_t port)
{
    const std::optional<std::uint16_t> opened = m_relay.open(port);
    if (opened)
        traceLine("sim", "relay listens on 127.0.0.1 port " + std::to_string(*opened));
    return opened;
}

bool SimMasterUnit::sendTunnelData(const std::uint8_t* bytes, std::size_t count)
{
    Bytes payload { kDataClass, kFramebufferKind, kFramebufferArea, 0 };
    payload.insert(payload.end(), bytes, bytes + count);
    std::lock_guard lock(m_tunnelLock);
    return m_unit.sendItem(m_tunnelViaMonitor.load(), kFramebufferPortRole, kControlItem, payload);
}

bool SimMasterUnit::typeKeys(const std::string& names)
{
    std::istringstream keys(names);
    for (std::string name; keys >> name;) {
        const std::optional<std::uint32_t> keysym = panelKeysym(name);
        if (!keysym || !m_relay.sessionOpen()) {
            ++m_failures;
            traceLine("sim", keysym ? "no RFB session in the tunnel for key " + name : "no keypad key " + name);
            return false;
        }
        // Timed before they go, as an item is.
        const std::chrono::steady_clock::time_point sentAt = std::chrono::steady_clock::now();
        for (const std::uint8_t down : { 1, 0 }) {
            const std::uint8_t event[kKeyEventBytes] = { rfb::kKeyEvent, down, 0, 0, std::uint8_t(*keysym >> 24),
                std::uint8_t(*keysym >> 16), std::uint8_t(*keysym >> 8), std::uint8_t(*keysym) };
            if (!sendTunnelData(event, sizeof event)) {
                ++m_failures;
                traceLine("sim", "could not send key " + name);
                return false;
            }
        }
        char symbol[16];
        std::snprintf(symbol, sizeof symbol, "0x%04x", static_cast<unsigned>(*keysym));
        traceLine("unit", "key " + name + " (keysym " + symbol + ") pressed and let go on port " + std::to_string(kFramebufferPortRole),
            sentAt);
    }
    return true;
}

void SimMasterUnit::onHostItem(bool monitor, std::uint8_t portRole, const VrcmItem& item)
{
    using Kind = control::HostOutput::Kind;
    if (item.type != kControlItem || item.payload.size() < kHeadBytes)
        return;
    const Bytes& payload = item.payload;
    if (payload[0] == kDataClass && payload[1] == kFramebufferKind) {
        m_tunnelViaMonitor = monitor;
        onFramebuffer(portRole, Bytes(payload.begin() + kHeadBytes, payload.end()));
        return;
    }
    if (payload[0] == kDataClass && payload[1] == kGpioKind) {
        onGpioOutputs(portRole, Bytes(payload.begin() + kHeadBytes, payload.end()));
        return;
    }
    const std::optional<control::HostOutput> output = control::parseOutput(payload);
    if (output && output->kind == Kind::NumPadMode) {
        traceLine("host", "numeric pad mode " + std::to_string(output->attribute) + " open " + std::to_string(output->openFlags) + " on port " + std::to_string(portRole));
        return;
    }
    if (output && (output->kind == Kind::DisplayMode || output->kind == Kind::KeypadFocus)) {
        onAttribute(portRole, *output);
        return;
    }
    if (!output || (output->kind != Kind::Led && output->kind != Kind::Picture && output->kind != Kind::RingLed))
        return;
    const std::string where = "area " + std::to_string(output->area) + " element " + std::to_string(output->element);
    std::string meaning;
    std::optional<MonoPicture> picture;
    if (output->kind == Kind::Led) {
        meaning = "led " + where + " -> " + std::to_string(output->colour[0]) + " " + std::to_string(output->colour[1])
            + " " + std::to_string(output->colour[2]) + (output->dim ? " dim" : "");
    } else if (output->kind == Kind::RingLed) {
        meaning = "ring " + where + " ->";
        for (std::uint8_t level : output->levels)
            meaning += " " + std::to_string(level);
        meaning += " flag " + std::to_string(output->flag);
    } else {
        picture = MonoPicture::parse(output->picture);
        meaning = "display " + where + (picture ? " lit " + std::to_string(picture->litCount()) : "");
    }
    // Traced before it can be awaited, so that a caller whose await ended finds the line.
    traceLine("host", meaning + " on port " + std::to_string(portRole));
    {
        std::lock_guard lock(m_lock);
        m_leds.push_back(output->area << 8 | output->element);
        if (picture)
            m_pictures[output->area << 8 | output->element] = *picture;
        if (output->kind == Kind::Led)
            m_ledStates[{ monitor, output->area, output->element }] = std::to_string(output->colour[0]) + ","
                + std::to_string(output->colour[1]) + "," + std::to_string(output->colour[2]) + (output->dim ? ",dim" : "");
    }
    m_changed.notify_all();
}

void SimMasterUnit::onGpioOutputs(std::uint8_t portRole, const Bytes& bytes)
{
    const std::string text = hexBytes(bytes);
    // Traced before it can be awaited, so that a caller whose await ended finds the line.
    traceLine("host", "gpio outputs " + text + " on port " + std::to_string(portRole));
    {
        std::lock_guard lock(m_lock);
        m_gpioOutputs.push_back(text);
    }
    m_changed.notify_all();
}

bool SimMasterUnit::writePicture(int area, int element, const std::string& path)
{
    std::optional<MonoPicture> picture;
    {
        std::lock_guard lock(m_lock);
        const auto found = m_pictures.find(area << 8 | element);
        if (found != m_pictures.end())
            picture = found->second;
    }
    const std::optional<Bytes> png = picture ? GreyImage::ofPicture(*picture, kPictureScale).png() : std::nullopt;
    bool written = false;
    if (png) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
        written = bool(file);
    }
    if (!written) {
        ++m_failures;
        traceLine("sim", "no picture of area " + std::to_string(area) + " element " + std::to_string(element) + " written to " + path);
        return false;
    }
    traceLine("sim", "picture area " + std::to_string(area) + " element " + std::to_string(element) + " written to " + path);
    return true;
}

void SimMasterUnit::traceLeds(int area)
{
    std::map<bool, std::string> lines;
    {
        std::lock_guard lock(m_lock);
        for (const auto& [where, state] : m_ledStates) {
            const auto& [monitor, ledArea, element] = where;
            if (ledArea == area)
                lines[monitor] += " " + std::to_string(element) + "=" + state;
        }
    }
    for (const auto& [monitor, elements] : lines)
        traceLine("sim", std::string("leds ") + (monitor ? "monitor" : "remote") + " area " + std::to_string(area) + ":" + elements);
}

void SimMasterUnit::onAttribute(std::uint8_t portRole, const control::HostOutput& output)
{
    const bool focus = output.kind == control::HostOutput::Kind::KeypadFocus;
    // Traced before it can be awaited, so that a caller whose await ended finds the line.
    traceLine("host", std::string(focus ? "keypad focus " : "display mode ") + std::to_string(output.attribute) + " on port " + std::to_string(portRole));
    {
        std::lock_guard lock(m_lock);
        (focus ? m_keypadFocus : m_displayModes).push_back(output.attribute);
    }
    m_changed.notify_all();
}

void SimMasterUnit::onFramebuffer(std::uint8_t portRole, const Bytes& bytes)
{
    bool first;
    {
        std::lock_guard lock(m_lock);
        first = m_framebufferBytes == 0;
        m_framebufferBytes += bytes.size();
    }
    m_relay.fromHost(bytes);
    m_changed.notify_all();
    const std::string text = first ? printable(bytes) : std::string();
    traceLine("host", "framebuffer " + std::to_string(bytes.size()) + " bytes on port " + std::to_string(portRole) + (text.empty() ? "" : " \"" + text + "\""));
}

bool SimMasterUnit::send(const Bytes& payload, const std::string& meaning)
{
    // Timed before it goes: the host may act on it, and record that, before the send returns.
    const std::chrono::steady_clock::time_point sentAt = std::chrono::steady_clock::now();
    if (!m_unit.sendItem(false, kControlPortRole, kControlItem, payload)) {
        ++m_failures;
        traceLine("sim", "could not send " + meaning);
        return false;
    }
    traceLine("unit", meaning, sentAt);
    return true;
}

template<class Done>
bool SimMasterUnit::await(const std::string& what, Done done)
{
    std::unique_lock lock(m_lock);
    if (m_changed.wait_for(lock, m_settings.awaitTimeout, done))
        return true;
    lock.unlock();
    ++m_failures;
    traceLine("sim", "timed out awaiting " + what);
    return false;
}

bool SimMasterUnit::runCommand(const std::string& text)
{
    using Kind = control::MasterReport::Kind;
    const CommandLine line = CommandLine::parse(text);
    const std::vector<std::uint64_t>& n = line.numbers;
    auto report = [&](Kind kind, const std::string& name) {
        control::MasterReport made;
        made.kind = kind;
        made.area = static_cast<std::uint8_t>(n[0]);
        made.element = static_cast<std::uint8_t>(n[1]);
        made.value = static_cast<std::int32_t>(n[2]);
        // A fourth number is the modifier keys held (the unit's modifier byte).
        std::string held;
        if (n.size() == 4) {
            made.modifier = static_cast<std::uint8_t>(n[3]);
            held = " modifier " + std::to_string(*made.modifier);
        }
        const std::optional<Bytes> payload = control::masterPayload(made);
        return payload && send(*payload, name + " area " + std::to_string(made.area) + " element " + std::to_string(made.element) + " " + std::to_string(static_cast<std::int16_t>(made.value)) + held);
    };
    auto mode = [&](Kind kind, const std::string& name) {
        control::MasterReport made;
        made.kind = kind;
        made.value = static_cast<std::int32_t>(n[0]);
        made.flag = n.size() > 1 ? static_cast<std::uint8_t>(n[1]) : 0;
        const std::optional<Bytes> payload = control::masterPayload(made);
        return payload && send(*payload, name + " " + line.rest);
    };
    if (line.name == "switch" && (n.size() == 3 || (n.size() == 4 && n[3] <= 0xFF)))
        return report(Kind::Switch, "switch");
    if (line.name == "encoder" && (n.size() == 3 || (n.size() == 4 && n[3] <= 0xFF)))
        return report(Kind::Encoder, "encoder");
    if (line.name == "touch" && (n.size() == 3 || (n.size() == 4 && n[3] <= 0xFF)))
        return report(Kind::Touch, "touch");
    if (line.name == "display-mode" && n.size() == 1)
        return mode(Kind::DisplayMode, "display mode");
    if (line.name == "numpad" && n.size() == 2)
        return mode(Kind::NumPadMode, "numeric pad mode");
    if (line.name == "gpio" && !n.empty() && n.size() <= kGpioBytes
        && std::all_of(n.begin(), n.end(), [](std::uint64_t byte) { return byte <= kMostByte; })) {
        control::MasterReport made;
        made.kind = Kind::Gpio;
        made.bytes.assign(n.begin(), n.end());
        return sendReport(made, "gpio inputs " + hexBytes(made.bytes));
    }
    if (line.name == "jog" && n.size() >= 2)
        return jogWheel(n[0], std::vector<std::uint64_t>(n.begin() + 1, n.end()));
    if (line.name == "channel-function" && n.size() == 1)
        return channelFunction(int(n[0]));
    if (line.name == "eq-type-turn" && n.size() == 2)
        return eqTypeKnob(int(n[0]), Kind::Encoder, static_cast<std::int32_t>(n[1]));
    if (line.name == "eq-type-push" && n.size() == 1)
        return eqTypeKnob(int(n[0]), Kind::Switch, 1) && eqTypeKnob(int(n[0]), Kind::Switch, 0);
    if (line.name == "key" && !line.rest.empty())
        return typeKeys(line.rest);
    if (line.name == "leds" && n.size() == 1) {
        traceLeds(int(n[0]));
        return true;
    }
    if (line.name == "picture") {
        std::istringstream words(line.rest);
        int area = -1;
        int element = -1;
        std::string path;
        const auto isByte = [](int number) { return number >= 0 && std::uint64_t(number) <= kMostByte; };
        if (words >> area >> element >> path && isByte(area) && isByte(element))
            return writePicture(area, element, path);
    }
    if (line.name == "wait" && n.size() == 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(n[0]));
        return true;
    }
    if (line.rest == "framebuffer" && line.name == "await")
        return await(line.rest, [this] { return m_framebufferBytes > 0; });
    if (line.rest == "relay-closed" && line.name == "await")
        return await(line.rest, [this] { return m_relayClosed; });
    if (line.name == "await" && line.numbers.empty()) {
        const CommandLine attribute = CommandLine::parse(line.rest);
        const std::vector<int>* seen = attribute.name == "keypad-focus" ? &m_keypadFocus
            : attribute.name == "display-mode"                          ? &m_displayModes
                                                                        : nullptr;
        if (seen && attribute.numbers.size() == 1) {
            const int wanted = int(attribute.numbers[0]);
            return await(line.rest, [seen, wanted] { return std::find(seen->begin(), seen->end(), wanted) != seen->end(); });
        }
    }
    if (line.name == "await" && line.rest.rfind("gpio-outputs ", 0) == 0) {
        const CommandLine outputs = CommandLine::parse(line.rest);
        if (outputs.numbers.size() == kGpioBytes) {
            const std::string wanted = hexBytes(Bytes(outputs.numbers.begin(), outputs.numbers.end()));
            return await(line.rest, [this, wanted] {
                return std::find(m_gpioOutputs.begin(), m_gpioOutputs.end(), wanted) != m_gpioOutputs.end();
            });
        }
    }
    if (line.name == "await" && line.rest.rfind("led ", 0) == 0) {
        const CommandLine led = CommandLine::parse(line.rest);
        if (led.numbers.size() == 2) {
            const int wanted = int(led.numbers[0] << 8 | led.numbers[1]);
            return await(line.rest,
                [this, wanted] { return std::find(m_leds.begin(), m_leds.end(), wanted) != m_leds.end(); });
        }
    }
    ++m_failures;
    traceLine("sim", "bad command \"" + text + "\"");
    return false;
}

bool SimMasterUnit::sendReport(const control::MasterReport& report, const std::string& meaning)
{
    const std::optional<Bytes> payload = control::masterPayload(report);
    return payload && send(*payload, meaning);
}

bool SimMasterUnit::jogWheel(std::uint64_t gapMs, const std::vector<std::uint64_t>& positions)
{
    constexpr std::uint8_t kWheelArea = 13;
    constexpr std::uint64_t kMostPosition = 1023;
    for (std::size_t index = 0; index < positions.size(); ++index) {
        if (positions[index] > kMostPosition) {
            ++m_failures;
            traceLine("sim", "no jog-wheel position " + std::to_string(positions[index]));
            return false;
        }
        if (index > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
        control::MasterReport report;
        report.kind = control::MasterReport::Kind::JogWheel;
        report.area = kWheelArea;
        report.value = static_cast<std::int32_t>(positions[index]);
        if (!sendReport(report, "jog wheel at " + std::to_string(positions[index])))
            return false;
    }
    return true;
}

bool SimMasterUnit::channelFunction(int function)
{
    const std::optional<control::MasterReport> press = control::channelFunctionKey(function, true);
    if (!press) {
        ++m_failures;
        traceLine("sim", "no key sets channel function " + std::to_string(function));
        return false;
    }
    const std::string key = "channel function " + std::to_string(function) + " key (area "
        + std::to_string(press->area) + " element " + std::to_string(press->element) + ")";
    return sendReport(*press, key + " pressed") && sendReport(*control::channelFunctionKey(function, false), key + " let go");
}

bool SimMasterUnit::eqTypeKnob(int band, control::MasterReport::Kind kind, std::int32_t value)
{
    const int knob = control::eqTypeKnob(band);
    const std::optional<control::MasterReport> report = control::masterKnobReport(knob, kind, value);
    if (!report) {
        ++m_failures;
        traceLine("sim", "no EQ band " + std::to_string(band));
        return false;
    }
    const std::string what = kind == control::MasterReport::Kind::Encoder
        ? "turned " + std::to_string(static_cast<std::int16_t>(value))
        : std::string(value != 0 ? "pushed" : "let go");
    return sendReport(*report, "EQ band " + std::to_string(band) + " type knob " + std::to_string(knob) + " (area " + std::to_string(report->area) + " element " + std::to_string(report->element) + ") " + what);
}

void SimMasterUnit::traceLine(const char* party, const std::string& meaning, std::chrono::steady_clock::time_point at)
{
    m_trace.timedLine(m_started, at, party, meaning);
}

} // namespace sim
