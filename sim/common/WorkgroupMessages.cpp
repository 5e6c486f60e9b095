#include "sim/common/WorkgroupMessages.h"

#include <cstdio>

namespace sim::workgroup {

namespace {

std::string workgroupHex(std::uint64_t value, int digits)
{
    char text[20];
    std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
    return text;
}

bool isAnswer(const Bytes& frame, std::uint8_t category, std::uint8_t command)
{
    return frame[16] == category && frame[17] == command;
}

} // namespace

Bytes bare(std::uint8_t category, std::uint8_t command)
{
    return vkwpMessage(20, category, command);
}

Bytes managementRequest(std::uint64_t workgroupId, std::uint16_t parameter, std::int16_t hostRole)
{
    Bytes message = vkwpMessage(34, 1, 0);
    set64(message, 20, workgroupId);
    set16(message, 28, parameter);
    set16(message, 32, static_cast<std::uint16_t>(hostRole));
    return message;
}

Bytes interruptRequest(std::uint64_t workgroupId)
{
    Bytes message = vkwpMessage(28, 1, 4);
    set64(message, 20, workgroupId);
    return message;
}

Bytes announce(bool monitor, std::uint64_t workgroupId, std::uint64_t unitKey, std::uint16_t role)
{
    Bytes message = vkwpMessage(42, monitor ? 16 : 1, monitor ? 2 : 8);
    set64(message, 20, workgroupId);
    set64(message, 28, unitKey);
    set16(message, 36, role);
    return message;
}

Bytes withdraw(bool monitor, std::uint16_t role)
{
    Bytes message = vkwpMessage(32, monitor ? 16 : 1, monitor ? 7 : 13);
    set16(message, 28, role);
    return message;
}

Bytes isolate(std::uint64_t workgroupId, std::uint16_t role, std::uint8_t mode)
{
    Bytes message = vkwpMessage(32, 16, 0);
    set64(message, 20, workgroupId);
    set16(message, 28, role);
    message[30] = mode;
    return message;
}

Bytes setWorkgroupId(std::uint64_t workgroupId)
{
    Bytes message = vkwpMessage(28, 1, 15);
    set64(message, 20, workgroupId);
    return message;
}

Bytes setNickname(std::uint64_t workgroupId, const std::u16string& nickname)
{
    Bytes message = vkwpMessage(static_cast<std::uint32_t>(28 + 2 * nickname.size()), 1, 18);
    set64(message, 20, workgroupId);
    for (std::size_t i = 0; i < nickname.size(); ++i) {
        message[28 + 2 * i] = static_cast<std::uint8_t>(nickname[i]);
        message[29 + 2 * i] = static_cast<std::uint8_t>(nickname[i] >> 8);
    }
    return message;
}

Bytes identify(std::uint16_t flag)
{
    Bytes message = vkwpMessage(32, 2, 0);
    set16(message, 28, flag);
    return message;
}

Bytes headAmpList(std::uint64_t workgroupId, const std::vector<std::pair<std::uint8_t, std::uint8_t>>& entries)
{
    Bytes message = vkwpMessage(static_cast<std::uint32_t>(33 + 12 * entries.size()), 17, 2);
    set64(message, 20, workgroupId);
    set16(message, 28, static_cast<std::uint16_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        message[32 + 12 * i + 8] = entries[i].first;
        message[32 + 12 * i + 9] = entries[i].second;
    }
    return message;
}

namespace {

// The words for a result code of the workgroup protocol and of a unit session's join.
struct ResultReason {
    std::uint16_t code;
    const char* words;
};
constexpr ResultReason kResultReasons[] = { { 0x8021, "the takeover is refused" },
    { 0x9101, "the device role is not valid" }, { 0x9102, "the unit key is zero" },
    { 0x9103, "the workgroup id is not valid" }, { 0x9108, "the session is taken by another host" },
    { 0x9121, "the host is being taken over" }, { 0x9122, "the host is in a session already" },
    { 0xA102, "the unit is unknown" }, { 0xA106, "the unit did not join in time" },
    { 0xA107, "the role is announced already" }, { 0xA108, "the unit is being closed" },
    { 0xA121, "the unit session has no listening port" },
    { 0xA122, "the unit is announced or joined already, or its role is taken" } };

// " (refused: <words>)" for a known refusal, " (refused)" for another, nothing for success.
std::string reasonOf(std::uint16_t result)
{
    if (result == 0)
        return "";
    for (const ResultReason& reason : kResultReasons) {
        if (reason.code == result)
            return std::string(" (refused: ") + reason.words + ")";
    }
    return " (refused)";
}

} // namespace

std::string answerLine(const Bytes& frame)
{
    if (frame.size() < 20)
        return "answer short " + hex(frame);
    std::string line = "answer " + std::to_string(frame[16]) + "/" + std::to_string(frame[17]);
    const bool identity = isAnswer(frame, 1, 1) || isAnswer(frame, 1, 5);
    if (frame.size() == 32 && identity)
        return line + " device=" + workgroupHex(get64(frame, 20), 16) + " result=" + workgroupHex(get16(frame, 28), 4)
            + reasonOf(get16(frame, 28));
    const bool unit = isAnswer(frame, 1, 9) || isAnswer(frame, 1, 10) || isAnswer(frame, 16, 3) || isAnswer(frame, 16, 4);
    if (frame.size() == 32 && unit)
        return line + " result=" + workgroupHex(get16(frame, 20), 4) + " port=" + std::to_string(get16(frame, 22))
            + " key=" + workgroupHex(get64(frame, 24), 16) + reasonOf(get16(frame, 20));
    if (frame.size() == 24)
        return line + " result=" + workgroupHex(get16(frame, 20), 4) + " word=" + workgroupHex(get16(frame, 22), 4)
            + reasonOf(get16(frame, 20));
    if (frame.size() == 28 && isAnswer(frame, 1, 17))
        return line + " device=" + workgroupHex(get64(frame, 20), 16);
    if (frame.size() == 28 && isAnswer(frame, 17, 0))
        return line + " open-property descriptor=" + workgroupHex(get64(frame, 20), 16);
    return line + " " + hex(Bytes(frame.begin() + 20, frame.end()));
}

} // namespace sim::workgroup
