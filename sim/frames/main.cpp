// Writes and reads the unit wire frames as text lines, so that a test can check another
// codec against this one:
//   vrsm COMMAND CODE UNITKEY-HEX PORTROLE INDEX
//   vrcp ACK [TYPE:SEQUENCE:PAYLOAD-HEX-or--]...
// A frame that does not decode reads "invalid". It also writes the payloads of a master
// unit's reports, one line each:
//   switch|encoder|jog|touch AREA ELEMENT VALUE [MODIFIER]
//   led AREA LED VALUE, multiled AREA LED R G B, ring AREA LED LEVEL..., gpio BYTE...,
//   display MODE, numpad MODE FLAG
#include "sim/common/Connection.h"
#include "sim/common/ControlItems.h"
#include "sim/common/Options.h"
#include "sim/common/UnitWire.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kHelp = R"(usage: sim_unitframes encode TEXT-FILE FRAME-FILE
       sim_unitframes decode FRAME-FILE TEXT-FILE
       sim_unitframes master TEXT-FILE PAYLOAD-FILE
Turns lines of unit wire frames into their bytes, or bytes back into lines; or lines of a
master unit's reports into their payloads in hex.
)";

// The bytes of pairs of hex digits, none for "-"; none at all when a pair is no byte.
std::optional<sim::Bytes> bytesOfHex(const std::string& text)
{
    sim::Bytes bytes;
    if (text == "-")
        return bytes;
    if (text.size() % 2 != 0)
        return std::nullopt;
    for (std::size_t index = 0; index < text.size(); index += 2) {
        const std::optional<std::uint64_t> byte
            = sim::numberOf(text.substr(index, 2), 0, std::numeric_limits<std::uint8_t>::max(), sim::NumberBase::Hex);
        if (!byte)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*byte));
    }
    return bytes;
}

std::string hexOfBytes(const sim::Bytes& bytes)
{
    if (bytes.empty())
        return "-";
    std::string text;
    char pair[3];
    for (std::uint8_t byte : bytes) {
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        text += pair;
    }
    return text;
}

// "TYPE:SEQUENCE:PAYLOAD-HEX-or--" as an item; none when a field is wrong.
std::optional<sim::VrcmItem> itemOf(const std::string& text)
{
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    const std::optional<std::uint64_t> type
        = sim::numberOf(text.substr(0, first), 0, std::numeric_limits<std::uint8_t>::max());
    const std::optional<std::uint64_t> sequence
        = sim::numberOf(text.substr(first + 1, second - first - 1), 0, std::numeric_limits<std::uint16_t>::max());
    std::optional<sim::Bytes> payload = bytesOfHex(text.substr(second + 1));
    if (!type || !sequence || !payload)
        return std::nullopt;
    return sim::VrcmItem {
        static_cast<std::uint8_t>(*type), static_cast<std::uint16_t>(*sequence), std::move(*payload)
    };
}

// The frame of a line; none when its unit key or an item is wrong.
std::optional<sim::Bytes> encodeLine(const std::string& line)
{
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "vrsm") {
        unsigned command = 0, code = 0, role = 0, index = 0;
        std::string key;
        fields >> command >> code >> key >> role >> index;
        const std::optional<std::uint64_t> unitKey
            = sim::numberOf(key, 0, std::numeric_limits<std::uint64_t>::max(), sim::NumberBase::Hex);
        if (!unitKey)
            return std::nullopt;
        return sim::vrsmFrame(
            { std::uint8_t(command), std::uint16_t(code), *unitKey, std::uint8_t(role), std::uint8_t(index) });
    }
    sim::VrcpPacket packet;
    unsigned ack = 0;
    fields >> ack;
    packet.acknowledged = std::uint16_t(ack);
    for (std::string text; fields >> text;) {
        std::optional<sim::VrcmItem> item = itemOf(text);
        if (!item)
            return std::nullopt;
        packet.items.push_back(std::move(*item));
    }
    return sim::vrcpPacket(packet);
}

std::string decodeFrame(const sim::Bytes& frame)
{
    std::ostringstream line;
    if (std::optional<sim::VrsmFrame> session = sim::parseVrsm(frame)) {
        char key[17];
        std::snprintf(key, sizeof(key), "%016llx", static_cast<unsigned long long>(session->unitKey));
        line << "vrsm " << unsigned(session->command) << ' ' << session->code << ' ' << key << ' '
             << unsigned(session->portRole) << ' ' << unsigned(session->index);
        return line.str();
    }
    std::optional<sim::VrcpPacket> packet = sim::parseVrcp(frame);
    if (!packet)
        return "invalid";
    line << "vrcp " << packet->acknowledged;
    for (const sim::VrcmItem& item : packet->items)
        line << ' ' << unsigned(item.type) << ':' << item.sequence << ':' << hexOfBytes(item.payload);
    return line.str();
}

// The text with each byte outside printable ASCII, the quote and the backslash written as
// "\xHH", so that a line of the input shows on a terminal as it is and acts on nothing.
std::string escaped(const std::string& text)
{
    constexpr char kFirstPrintable = ' ';
    constexpr char kLastPrintable = '~';
    std::string shown;
    char escape[5];
    for (char byte : text) {
        if (byte >= kFirstPrintable && byte <= kLastPrintable && byte != '"' && byte != '\\') {
            shown += byte;
            continue;
        }
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(byte));
        shown += escape;
    }
    return shown;
}

// The bytes of a file as the lines of a text.
std::istringstream textOf(const sim::Bytes& bytes)
{
    return std::istringstream(std::string(bytes.begin(), bytes.end()));
}

int encode(const sim::Bytes& textFile, const char* framePath)
{
    std::istringstream text = textOf(textFile);
    std::ofstream frames(framePath, std::ios::binary);
    std::string line;
    while (std::getline(text, line)) {
        if (line.empty())
            continue;
        const std::optional<sim::Bytes> bytes = encodeLine(line);
        if (!bytes) {
            std::fprintf(stderr, "sim_unitframes: no frame is \"%s\"\n", escaped(line).c_str());
            return 1;
        }
        frames.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
    }
    return frames ? 0 : 1;
}

int decode(const sim::Bytes& all, const char* textPath)
{
    std::ofstream text(textPath);
    const sim::FrameStream split = sim::splitFrames(all);
    for (const sim::Bytes& frame : split.frames)
        text << decodeFrame(frame) << '\n';
    if (!split.whole)
        text << "invalid\n";
    return text ? 0 : 1;
}

std::optional<sim::control::MasterReport> masterReportOf(const std::string& line)
{
    using Kind = sim::control::MasterReport::Kind;
    std::istringstream words(line);
    std::string name;
    words >> name;
    std::vector<std::int64_t> numbers;
    for (std::string word; words >> word;) {
        // The widest field of a report is its signed 32-bit value.
        const std::optional<std::int64_t> number = sim::signedNumberOf(
            word, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    sim::control::MasterReport report;
    const struct {
        const char* name;
        Kind kind;
    } controls[] = { { "switch", Kind::Switch }, { "encoder", Kind::Encoder }, { "jog", Kind::JogWheel },
        { "touch", Kind::Touch } };
    for (const auto& control : controls) {
        if (name != control.name)
            continue;
        if (numbers.size() < 3)
            return std::nullopt;
        report.kind = control.kind;
        report.area = static_cast<std::uint8_t>(numbers[0]);
        report.element = static_cast<std::uint8_t>(numbers[1]);
        report.value = static_cast<std::int32_t>(numbers[2]);
        if (numbers.size() > 3)
            report.modifier = static_cast<std::uint8_t>(numbers[3]);
        return report;
    }
    auto rest = [&](std::size_t from) {
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = from; i < numbers.size(); ++i)
            bytes.push_back(static_cast<std::uint8_t>(numbers[i]));
        return bytes;
    };
    if ((name == "led" || name == "multiled" || name == "ring") && numbers.size() >= 2) {
        report.kind = name == "led" ? Kind::MonoLed : name == "multiled" ? Kind::MultiLed
                                                                         : Kind::RingLed;
        report.area = static_cast<std::uint8_t>(numbers[0]);
        report.element = static_cast<std::uint8_t>(numbers[1]);
        report.bytes = rest(2);
        report.value = report.bytes.empty() ? 0 : report.bytes.front();
        return report;
    }
    if (name == "gpio") {
        report.kind = Kind::Gpio;
        report.bytes = rest(0);
        return report;
    }
    if ((name == "display" && numbers.size() == 1) || (name == "numpad" && numbers.size() == 2)) {
        report.kind = name == "display" ? Kind::DisplayMode : Kind::NumPadMode;
        report.value = static_cast<std::int32_t>(numbers[0]);
        report.flag = numbers.size() > 1 ? static_cast<std::uint8_t>(numbers[1]) : 0;
        return report;
    }
    return std::nullopt;
}

int master(const sim::Bytes& textFile, const char* payloadPath)
{
    std::istringstream input = textOf(textFile);
    std::ofstream output(payloadPath);
    for (std::string line; std::getline(input, line);) {
        const std::optional<sim::control::MasterReport> report = masterReportOf(line);
        std::optional<sim::Bytes> payload = report ? sim::control::masterPayload(*report) : std::nullopt;
        output << (payload ? hexOfBytes(*payload) : std::string("invalid")) << '\n';
    }
    return output ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (sim::helpAsked(argc, argv, kHelp))
        return 0;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode.rfind("-", 0) == 0)
        return sim::refuseUse("sim_unitframes", "unknown option " + mode);
    if (argc != 4 || (mode != "encode" && mode != "decode" && mode != "master"))
        return sim::refuseUse("sim_unitframes", "wants encode, decode or master and two files");
    sim::Bytes input;
    const sim::Options::FileBound bound { mode == "decode" ? "a recording of frames" : "a text of lines",
        sim::Connection::kMostRecording };
    if (std::optional<int> code = sim::Options::readNamedFile("sim_unitframes", argv[2], input, bound))
        return *code;
    if (mode == "encode")
        return encode(input, argv[3]);
    return mode == "decode" ? decode(input, argv[3]) : master(input, argv[3]);
}
