// Writes and reads the unit wire frames as text lines, so that a test can check another
// codec against this one:
//   vrsm COMMAND CODE UNITKEY-HEX PORTROLE INDEX
//   vrcp ACK [TYPE:SEQUENCE:PAYLOAD-HEX-or--]...
// A frame that does not decode reads "invalid".
#include "sim/common/UnitWire.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

constexpr const char* kHelp = R"(usage: sim_unitframes encode TEXT-FILE FRAME-FILE
       sim_unitframes decode FRAME-FILE TEXT-FILE
Turns lines of unit wire frames into their bytes, or bytes back into lines.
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

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "encode")
        return encode(argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]) == "decode")
        return decode(argv[2], argv[3]);
    std::fputs(kHelp, stderr);
    return 2;
}
