// Writes and reads the unit wire frames as text lines, so that a test can check another
// codec against this one:
//   vrsm COMMAND CODE UNITKEY-HEX PORTROLE INDEX
//   vrcp ACK [TYPE:SEQUENCE:PAYLOAD-HEX-or--]...
// A frame that does not decode reads "invalid". It also writes the payloads of a master
// unit's reports, one line each:
//   switch|encoder|jog|touch AREA ELEMENT VALUE [MODIFIER]
//   led AREA LED VALUE, multiled AREA LED R G B, ring AREA LED LEVEL..., gpio BYTE...,
//   display MODE, numpad MODE FLAG
#include "sim/common/ControlItems.h"
#include "sim/common/Options.h"
#include "sim/common/UnitWire.h"

#include <cstdio>
#include <fstream>
#include <iterator>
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

sim::Bytes bytesOfHex(const std::string& text)
{
    sim::Bytes bytes;
    if (text == "-")
        return bytes;
    for (std::size_t index = 0; index + 1 < text.size(); index += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(index, 2), nullptr, 16)));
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

sim::Bytes encodeLine(const std::string& line)
{
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "vrsm") {
        unsigned command = 0, code = 0, role = 0, index = 0;
        std::string key;
        fields >> command >> code >> key >> role >> index;
        return sim::vrsmFrame({ std::uint8_t(command), std::uint16_t(code), std::stoull(key, nullptr, 16),
            std::uint8_t(role), std::uint8_t(index) });
    }
    sim::VrcpPacket packet;
    unsigned ack = 0;
    fields >> ack;
    packet.acknowledged = std::uint16_t(ack);
    std::string item;
    while (fields >> item) {
        std::size_t first = item.find(':');
        std::size_t second = item.find(':', first + 1);
        packet.items.push_back({ std::uint8_t(std::stoul(item.substr(0, first))),
            std::uint16_t(std::stoul(item.substr(first + 1, second - first - 1))), bytesOfHex(item.substr(second + 1)) });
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

int encode(const char* textPath, const char* framePath)
{
    std::ifstream text(textPath);
    std::ofstream frames(framePath, std::ios::binary);
    std::string line;
    while (std::getline(text, line)) {
        if (line.empty())
            continue;
        sim::Bytes bytes = encodeLine(line);
        frames.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    return frames ? 0 : 1;
}

int decode(const char* framePath, const char* textPath)
{
    std::ifstream input(framePath, std::ios::binary);
    sim::Bytes all((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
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
    std::vector<long> numbers;
    for (std::string word; words >> word;)
        numbers.push_back(std::stol(word, nullptr, 0));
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

int master(const char* textPath, const char* payloadPath)
{
    std::ifstream input(textPath);
    std::ofstream output(payloadPath);
    for (std::string line; std::getline(input, line);) {
        std::optional<sim::control::MasterReport> report;
        try {
            report = masterReportOf(line);
        } catch (const std::exception&) {
        }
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
    if (argc == 4 && std::string(argv[1]) == "encode")
        return encode(argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]) == "decode")
        return decode(argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]) == "master")
        return master(argv[2], argv[3]);
    std::fputs(kHelp, stderr);
    return 2;
}
