#include "sim/faderunit/SimFaderUnit.h"

#include "sim/common/GreyImage.h"
#include "sim/unit/UnitLink.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <thread>

namespace sim {

namespace {

using control::HostOutput;
using control::InputKind;

constexpr std::size_t kMaxKeptOutputs = 16384;

std::string faderAreaText(std::uint8_t area)
{
    const int strip = control::stripOfArea(area);
    return "area " + std::to_string(area) + (strip < 0 ? std::string() : " (strip " + std::to_string(strip) + ")");
}

std::string faderBytesText(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    for (std::uint8_t byte : bytes)
        text += " " + std::to_string(byte);
    return text;
}

bool writeFaderFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

} // namespace

SimFaderUnit::SimFaderUnit(Settings settings, Recorder& trace)
    : m_settings(std::move(settings))
    , m_trace(trace)
    , m_sessionRecord(m_settings.sessionRecord)
    , m_started(m_settings.traceOrigin.value_or(std::chrono::steady_clock::now()))
    , m_pictures(control::kStripCount)
    , m_touchedPictures(control::kStripCount)
    , m_touched(control::kStripCount, false)
    , m_knobColours(control::kStripCount)
    , m_unit(unitSettings(), m_sessionRecord)
{
}

SimUnit::Settings SimFaderUnit::unitSettings()
{
    SimUnit::Settings unit;
    unit.modelId = kModelId;
    unit.deviceId = m_settings.unitKey;
    unit.name = u"Fader unit";
    // The links deliver the host's items from their own threads.
    unit.link.onItem = [this](bool, std::uint8_t portRole, const VrcmItem& item) { onHostItem(portRole, item); };
    unit.link.onEnded = [this](bool monitor, std::uint8_t portRole, const std::string& why) {
        traceLine("sim", UnitLink::endedLine(monitor, portRole, why));
    };
    return unit;
}

bool SimFaderUnit::join(const std::string& address, std::uint16_t port, bool monitor, std::string* failure)
{
    const std::string why = m_unit.joinDawAwaited(address, port, monitor, m_settings.awaitTimeout);
    if (!why.empty()) {
        traceLine("sim", "could not join " + address + " port " + std::to_string(port) + ": " + why);
        if (failure)
            *failure = why;
        return false;
    }
    if (monitor) {
        traceLine("sim", "joined the monitor session");
        return true;
    }
    char key[20];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(m_settings.unitKey));
    traceLine("sim", std::string("joined with key ") + key + ", unit index " + std::to_string(m_settings.index) + " (device role " + std::to_string(kFirstRole + m_settings.index) + ")");
    return true;
}

bool SimFaderUnit::runCommand(const std::string& line)
{
    const FaderCommand command = FaderCommand::parse(line);
    switch (command.kind) {
    case FaderCommand::Kind::Input:
        for (std::size_t index = 0; index < command.inputs.size(); ++index) {
            if (index > 0)
                std::this_thread::sleep_for(command.gap);
            if (!send(command.inputs[index]))
                return false;
        }
        return true;
    case FaderCommand::Kind::Modifier: m_modifier = command.modifier; return true;
    case FaderCommand::Kind::Await: return await(command.awaited, line.substr(line.find(' ') + 1));
    case FaderCommand::Kind::Wait: std::this_thread::sleep_for(command.duration); return true;
    case FaderCommand::Kind::Sheet: return writeSheet(command.name);
    case FaderCommand::Kind::Invalid: break;
    }
    ++m_failures;
    traceLine("sim", "bad command \"" + line + "\": " + command.error);
    return false;
}

bool SimFaderUnit::send(control::UnitInput input)
{
    input.modifier = m_modifier;
    std::optional<Bytes> payload = control::inputPayload(input);
    // Timed before it goes: the host may act on it, and record that, before the send returns.
    const std::chrono::steady_clock::time_point sentAt = std::chrono::steady_clock::now();
    if (payload && m_unit.sendItem(false, kControlPortRole, kControlItem, *payload)) {
        noteTouch(input);
        traceLine("unit", describe(input), sentAt);
        return true;
    }
    ++m_failures;
    traceLine("sim", "not sent: " + describe(input));
    return false;
}

bool SimFaderUnit::await(const FaderCommand::Awaited& awaited, const std::string& text)
{
    std::unique_lock lock(m_lock);
    auto found = [this, &awaited] {
        auto match = std::find_if(m_outputs.begin(), m_outputs.end(),
            [&awaited](const HostOutput& output) { return awaited.matches(output); });
        if (match == m_outputs.end())
            return false;
        // The match and what came before it of the same control are seen; the outputs of
        // other controls, which may come over the other connection, stay.
        const HostOutput seen = *match;
        auto sameControl = [&seen](const HostOutput& output) {
            return output.kind == seen.kind && output.area == seen.area && output.element == seen.element;
        };
        m_outputs.erase(std::remove_if(m_outputs.begin(), match + 1, sameControl), match + 1);
        return true;
    };
    const bool seen = m_outputsChanged.wait_for(lock, m_settings.awaitTimeout, found);
    lock.unlock();
    if (!seen)
        ++m_failures;
    traceLine("sim", (seen ? "seen " : "not seen ") + text);
    return seen;
}

void SimFaderUnit::noteTouch(const control::UnitInput& input)
{
    const int strip = control::stripOfArea(input.area);
    if (input.kind != InputKind::Touch || input.element != 0 || strip < 0)
        return;
    std::lock_guard lock(m_lock);
    m_touched[std::size_t(strip)] = input.value != 0;
}

void SimFaderUnit::noteKnobOutput(const HostOutput& output)
{
    if (output.kind == HostOutput::Kind::RingLed && output.area == control::kLevelKnobArea
        && output.element == control::kLevelRingElement) {
        m_levelRing = output.levels;
        return;
    }
    const int strip = control::stripOfArea(output.area);
    const int row = control::knobRowOfElement(output.element);
    if (output.kind == HostOutput::Kind::Led && strip >= 0 && row >= 0)
        m_knobColours[std::size_t(strip)][std::size_t(row)] = output.colour;
}

std::vector<std::array<SimFaderUnit::KnobColour, 2>> SimFaderUnit::knobColours() const
{
    std::lock_guard lock(m_lock);
    return m_knobColours;
}

std::optional<std::vector<std::uint8_t>> SimFaderUnit::levelRing() const
{
    std::lock_guard lock(m_lock);
    return m_levelRing;
}

void SimFaderUnit::traceKnobs()
{
    const std::vector<std::array<KnobColour, 2>> colours = knobColours();
    for (std::size_t strip = 0; strip < colours.size(); ++strip) {
        for (std::size_t row = 0; row < colours[strip].size(); ++row) {
            if (const KnobColour& colour = colours[strip][row])
                traceLine("sim", "knob strip " + std::to_string(strip) + " row " + std::to_string(row) + " ->" + faderBytesText({ colour->begin(), colour->end() }));
        }
    }
    if (const std::optional<std::vector<std::uint8_t>> ring = levelRing()) {
        const auto lit = std::count_if(ring->begin(), ring->end(), [](std::uint8_t level) { return level != 0; });
        traceLine("sim", "level ring ->" + faderBytesText(*ring) + " (" + std::to_string(lit) + " lit)");
    }
}

std::optional<SimFaderUnit::Reading> SimFaderUnit::read(const VrcmItem& item)
{
    if (item.type == kKeepAliveItem)
        return std::nullopt;
    Reading reading;
    if (item.type == kHostSetupItem) {
        reading.meaning = "setup document, " + std::to_string(item.payload.size()) + " bytes";
        return reading;
    }
    reading.output = item.type == kControlItem ? control::parseOutput(item.payload) : std::nullopt;
    if (!reading.output) {
        const std::size_t shown = std::min<std::size_t>(item.payload.size(), 8);
        reading.meaning = "refused item of type " + std::to_string(item.type) + ", "
            + std::to_string(item.payload.size())
            + " bytes: " + hex(Bytes(item.payload.begin(), item.payload.begin() + std::ptrdiff_t(shown)));
        return reading;
    }
    reading.meaning = describe(*reading.output);
    if (reading.output->kind != HostOutput::Kind::Picture)
        return reading;
    reading.picture = MonoPicture::parse(reading.output->picture);
    reading.output->picture.clear();
    if (!reading.picture) {
        reading.meaning = "refused " + reading.meaning + ", not a 96 x 39 1-bit bitmap";
        reading.output.reset();
        return reading;
    }
    reading.meaning += ", " + std::to_string(reading.picture->litCount()) + " lit";
    return reading;
}

void SimFaderUnit::onHostItem(std::uint8_t portRole, const VrcmItem& item)
{
    std::optional<Reading> reading = read(item);
    if (!reading)
        return;
    traceLine("host", reading->meaning + " on port " + std::to_string(portRole));
    if (!reading->output)
        return;
    std::lock_guard lock(m_lock);
    const int strip = control::stripOfArea(reading->output->area);
    if (reading->picture && strip >= 0) {
        m_pictures[std::size_t(strip)] = reading->picture;
        if (m_touched[std::size_t(strip)])
            m_touchedPictures[std::size_t(strip)] = reading->picture;
    }
    noteKnobOutput(*reading->output);
    m_outputs.push_back(std::move(*reading->output));
    if (m_outputs.size() > kMaxKeptOutputs)
        m_outputs.pop_front();
    m_outputsChanged.notify_all();
}

std::string SimFaderUnit::describe(const HostOutput& output)
{
    const int strip = control::stripOfArea(output.area);
    switch (output.kind) {
    case HostOutput::Kind::FaderPosition:
        return (strip >= 0 && output.element == 0 ? "fader strip " + std::to_string(strip)
                                                  : "fader " + faderAreaText(output.area) + " element "
                           + std::to_string(output.element))
            + " -> " + std::to_string(output.position);
    case HostOutput::Kind::Led:
        return "led " + faderAreaText(output.area) + " led " + std::to_string(output.element) + " ->"
            + faderBytesText({ output.colour.begin(), output.colour.end() }) + (output.dim ? " dim" : "");
    case HostOutput::Kind::RingLed:
        return "ring " + faderAreaText(output.area) + " element " + std::to_string(output.element) + " ->"
            + faderBytesText(output.levels) + " flag " + std::to_string(output.flag);
    case HostOutput::Kind::Picture:
        return (strip >= 0 ? "picture strip " + std::to_string(strip) : "picture " + faderAreaText(output.area))
            + " element " + std::to_string(output.element);
    // A fader unit has no use for a master unit's attribute events.
    case HostOutput::Kind::DisplayMode:
    case HostOutput::Kind::KeypadFocus:
    case HostOutput::Kind::NumPadMode:
    case HostOutput::Kind::Other: break;
    }
    return "item class " + std::to_string(output.itemClass) + " kind " + std::to_string(output.itemKind) + " "
        + faderAreaText(output.area) + " element " + std::to_string(output.element);
}

std::string SimFaderUnit::describe(const control::UnitInput& input)
{
    const int strip = control::stripOfArea(input.area);
    const std::string modifier = input.modifier ? " modifier " + std::to_string(*input.modifier) : std::string();
    const std::string value = std::to_string(input.value);
    switch (input.kind) {
    case InputKind::Touch:
        return std::string(input.value ? "touch" : "release") + " strip " + std::to_string(strip) + modifier;
    case InputKind::Fader: return "fader strip " + std::to_string(strip) + " -> " + value + modifier;
    case InputKind::Switch:
        return "switch " + faderAreaText(input.area) + " element " + std::to_string(input.element) + " -> " + value
            + modifier;
    case InputKind::Encoder:
        return "encoder " + faderAreaText(input.area) + " element " + std::to_string(input.element) + " -> " + value
            + " steps" + modifier;
    case InputKind::CapSlider: break;
    }
    return "capslider time " + std::to_string(input.time) + " levels" + faderBytesText(input.levels) + modifier;
}

void SimFaderUnit::traceLine(const char* party, const std::string& meaning, std::chrono::steady_clock::time_point at)
{
    m_trace.timedLine(m_started, at, party, meaning);
}

std::vector<std::optional<MonoPicture>> SimFaderUnit::pictures() const
{
    std::lock_guard lock(m_lock);
    return m_pictures;
}

std::vector<std::optional<MonoPicture>> SimFaderUnit::touchedPictures() const
{
    std::lock_guard lock(m_lock);
    return m_touchedPictures;
}

bool SimFaderUnit::writeSheet(const std::string& name)
{
    if (m_settings.picturesFolder.empty())
        return true;
    const std::string path = m_settings.picturesFolder + "/unit" + std::to_string(m_settings.index) + "-sheet-" + name + ".png";
    std::optional<Bytes> png = GreyImage::sheet(pictures(), m_settings.index, m_settings.scale).png();
    const bool ok = png && writeFaderFile(path, *png);
    traceLine("sim", (ok ? "wrote " : "could not write ") + path);
    if (!ok)
        ++m_failures;
    return ok;
}

bool SimFaderUnit::writePictures()
{
    if (m_settings.picturesFolder.empty())
        return true;
    const std::vector<std::optional<MonoPicture>> latest = pictures();
    const std::vector<std::optional<MonoPicture>> touched = touchedPictures();
    const std::string stem = m_settings.picturesFolder + "/unit" + std::to_string(m_settings.index) + "-";
    std::vector<std::pair<std::string, GreyImage>> images;
    for (std::size_t strip = 0; strip < latest.size(); ++strip) {
        char name[32];
        std::snprintf(name, sizeof name, "strip-%02zu", strip);
        if (latest[strip])
            images.emplace_back(stem + name + ".png", GreyImage::ofPicture(*latest[strip], m_settings.scale));
        if (touched[strip])
            images.emplace_back(stem + name + "-touched.png", GreyImage::ofPicture(*touched[strip], m_settings.scale));
    }
    images.emplace_back(stem + "sheet.png", GreyImage::sheet(latest, m_settings.index, m_settings.scale));
    bool written = true;
    for (const auto& [path, image] : images) {
        std::optional<Bytes> png = image.png();
        const bool ok = png && writeFaderFile(path, *png);
        traceLine("sim", (ok ? "wrote " : "could not write ") + path);
        written = written && ok;
    }
    return written;
}

} // namespace sim
