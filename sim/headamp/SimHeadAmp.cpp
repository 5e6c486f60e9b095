#include "sim/headamp/SimHeadAmp.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

constexpr std::uint8_t kSearch = 0x00;
constexpr std::uint8_t kReplyOffset = 0x40;
constexpr std::uint8_t kSearchReply = 0x80;
// Read requests and the array (0 to 4) or setting they read.
constexpr std::uint8_t kStatusRead = 0x41;
constexpr std::uint8_t kArrayReads[5] = { 0x60, 0x61, 0x62, 0x64, 0x68 };
constexpr std::uint8_t kArrayWrites[5] = { 0x20, 0x21, 0x22, 0x24, 0x28 };

std::uint8_t checksum(const std::vector<std::uint8_t>& frame)
{
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < frame.size(); ++i)
        sum = static_cast<std::uint8_t>(sum + frame[i]);
    return static_cast<std::uint8_t>(~sum);
}

int arrayOf(const std::uint8_t (&commands)[5], std::uint8_t command)
{
    for (int i = 0; i < 5; ++i) {
        if (commands[i] == command)
            return i;
    }
    return -1;
}

std::string hexOf(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    char byte[4];
    for (std::uint8_t value : bytes) {
        std::snprintf(byte, sizeof byte, text.empty() ? "%02X" : " %02X", value);
        text += byte;
    }
    return text;
}

} // namespace

SimHeadAmp::SimHeadAmp(std::vector<std::uint8_t> unitIds)
{
    for (std::uint8_t id : unitIds) {
        HeadAmpUnit unit;
        unit.id = id;
        std::snprintf(reinterpret_cast<char*>(unit.text.data()), unit.text.size(), "ZELK8-%u", id % 10u);
        unit.arrays[0].fill(72 - 30);
        unit.arrays[3].fill(0);
        unit.arrays[4].fill(28);
        m_units.push_back(unit);
    }
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128];
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
        if (master >= 0)
            ::close(master);
        return;
    }
    termios settings {};
    if (::tcgetattr(master, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(master, TCSANOW, &settings);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    m_master = master;
    m_path = name;
}

SimHeadAmp::~SimHeadAmp()
{
    unplug();
}

void SimHeadAmp::unplug()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

HeadAmpUnit* SimHeadAmp::unit(std::uint8_t id)
{
    for (HeadAmpUnit& unit : m_units) {
        if (unit.id == id)
            return &unit;
    }
    return nullptr;
}

void SimHeadAmp::report(const HeadAmpUnit& unit, int array, std::uint8_t channel)
{
    reply(static_cast<std::uint8_t>(kArrayReads[array] + kReplyOffset), unit.id,
        { channel, unit.arrays[array][channel] });
}

bool SimHeadAmp::tell(std::uint8_t id, int array)
{
    HeadAmpUnit* target = unit(id);
    if (!target || array < 0 || array >= int(target->arrays.size()))
        return false;
    std::vector<std::uint8_t> values { 0 };
    values.insert(values.end(), target->arrays[array].begin(), target->arrays[array].end());
    reply(kArrayReads[array] + kReplyOffset, target->id, values);
    return true;
}

int SimHeadAmp::serve()
{
    std::uint8_t buffer[1024];
    ssize_t got = 0;
    while (m_master >= 0 && (got = ::read(m_master, buffer, sizeof buffer)) > 0)
        m_held.insert(m_held.end(), buffer, buffer + got);
    int taken = 0;
    while (!m_held.empty() && m_held.size() >= std::size_t(m_held[0]) + 1) {
        std::vector<std::uint8_t> frame(m_held.begin(), m_held.begin() + m_held[0] + 1);
        m_held.erase(m_held.begin(), m_held.begin() + m_held[0] + 1);
        m_requests.push_back(hexOf(frame));
        ++taken;
        if (frame.size() >= 4 && checksum(std::vector<std::uint8_t>(frame.begin(), frame.end() - 1)) == frame.back())
            handle(frame);
    }
    return taken;
}

void SimHeadAmp::handle(const std::vector<std::uint8_t>& frame)
{
    std::uint8_t command = frame[1];
    if (command == kSearch) {
        for (const HeadAmpUnit& each : m_units)
            reply(kSearchReply, each.id, {});
        return;
    }
    HeadAmpUnit* target = unit(frame[2]);
    if (!target)
        return;
    const std::uint8_t* data = frame.data() + 3;
    std::size_t dataSize = frame.size() - 4;
    if (command == kStatusRead) {
        std::vector<std::uint8_t> status { target->status };
        status.insert(status.end(), target->text.begin(), target->text.end());
        reply(kStatusRead + kReplyOffset, target->id, status);
    } else if (int read = arrayOf(kArrayReads, command); read >= 0 && dataSize == 2) {
        std::uint8_t start = data[0];
        std::uint8_t count = data[1];
        if (start + count > 8)
            return;
        std::vector<std::uint8_t> values { start };
        values.insert(values.end(), target->arrays[read].begin() + start, target->arrays[read].begin() + start + count);
        reply(command + kReplyOffset, target->id, values);
    } else if (int written = arrayOf(kArrayWrites, command); written >= 0 && dataSize >= 1) {
        std::uint8_t start = data[0];
        for (std::size_t i = 1; i < dataSize && start + i - 1 < 8; ++i)
            target->arrays[written][start + i - 1] = data[i];
    } else if (command == 0x01 && dataSize == 1) {
        target->status = data[0];
    } else if (command == 0x10 && dataSize == 1) {
        target->setting10 = data[0];
    } else if (command == 0x25 && dataSize == 1) {
        target->setting25 = data[0];
    } else if (command == 0x26 && dataSize == 1) {
        target->setting26 = data[0];
    } else if (command == 0x50) {
        reply(0x90, target->id, { target->setting10 });
    } else if (command == 0x65) {
        reply(0xA5, target->id, { target->setting25 });
    } else if (command == 0x66) {
        reply(0xA6, target->id, { target->setting26 });
    } else if (command == 0x67) {
        reply(0xA7, target->id, { target->status27 });
    }
}

void SimHeadAmp::reply(std::uint8_t command, std::uint8_t unit, const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> frame { static_cast<std::uint8_t>(data.size() + 3), command, unit };
    frame.insert(frame.end(), data.begin(), data.end());
    frame.push_back(checksum(frame));
    send(std::move(frame));
}

void SimHeadAmp::send(std::vector<std::uint8_t> bytes)
{
    if (m_master < 0 || m_fault == HeadAmpFault::Silence)
        return;
    HeadAmpFault fault = m_fault;
    m_fault = HeadAmpFault::None;
    auto write = [this](const std::vector<std::uint8_t>& part) {
        std::size_t at = 0;
        while (at < part.size()) {
            ssize_t taken = ::write(m_master, part.data() + at, part.size() - at);
            if (taken <= 0)
                return;
            at += static_cast<std::size_t>(taken);
        }
    };
    switch (fault) {
    case HeadAmpFault::Split:
        write({ bytes.begin(), bytes.begin() + 2 });
        ::usleep(20000);
        write({ bytes.begin() + 2, bytes.end() });
        return;
    case HeadAmpFault::Double: {
        std::vector<std::uint8_t> twice = bytes;
        twice.insert(twice.end(), bytes.begin(), bytes.end());
        write(twice);
        return;
    }
    case HeadAmpFault::Checksum: {
        std::vector<std::uint8_t> bad = bytes;
        // A frame always ends in its checksum; the test tells the compiler so.
        if (!bad.empty())
            bad.back() ^= 0x01;
        write(bad);
        write(bytes);
        return;
    }
    case HeadAmpFault::Stray:
        write({ 0x00 });
        write(bytes);
        return;
    case HeadAmpFault::Length: {
        std::vector<std::uint8_t> corrupt = bytes;
        corrupt[0] = static_cast<std::uint8_t>(corrupt[0] + 2);
        write(corrupt);
        write(bytes);
        return;
    }
    default:
        write(bytes);
    }
}

} // namespace sim
