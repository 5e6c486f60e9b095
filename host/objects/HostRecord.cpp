/*
 * Keeps a bounded log of text lines whose numbers go on counting as old lines are dropped. A
 * line's number less m_dropped is its place in the deque, so each drop has to raise m_dropped by
 * one.
 */
#include "host/objects/HostRecord.h"

#include "platform/system/Assert.h"

#include <algorithm>
#include <cstdio>

namespace hostsim {

void HostRecord::add(std::string line)
{
    if (m_lines.size() == kKeptLines) {
        m_lines.pop_front();
        ++m_dropped;
    }
    m_lines.push_back({ isPrintable(line) ? std::move(line) : printable(line), Clock::now() });
    ++m_changes;
}

const std::vector<std::string>& HostRecord::lines() const
{
    // Made once for each state of the record: a reader that asks again and again while
    // nothing is added copies nothing.
    if (m_listedAt == m_changes)
        return m_listed;
    m_listed.clear();
    m_listed.reserve(m_lines.size());
    for (const Line& kept : m_lines)
        m_listed.push_back(kept.text);
    m_listedAt = m_changes;
    return m_listed;
}

const std::string& HostRecord::line(std::size_t number) const
{
    static const std::string kNoLine;
    QM_ASSERT(isKept(number), "a record line is read only while it is kept");
    // With 3 lines dropped, number 5 is at place 2. Numbers below 3 are refused before the
    // subtraction could wrap around.
    return isKept(number) ? m_lines[number - m_dropped].text : kNoLine;
}

HostRecord::Clock::time_point HostRecord::time(std::size_t number) const
{
    QM_ASSERT(isKept(number), "a record line's time is read only while it is kept");
    return isKept(number) ? m_lines[number - m_dropped].time : Clock::time_point();
}

bool HostRecord::contains(const std::string& line) const
{
    // Lines are compared in their stored, printable form, so text with a raw control character
    // matches none.
    return std::any_of(m_lines.begin(), m_lines.end(), [&line](const Line& kept) { return kept.text == line; });
}

void HostRecord::clear()
{
    m_lines.clear();
    m_dropped = 0;
    // Counted up rather than reset, so that lines() sees a change and does not hand out the old
    // list.
    ++m_changes;
}

bool HostRecord::isPrintable(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code >= 0x20 && code != 0x7F;
    });
}

std::string HostRecord::printable(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Bytes of UTF-8 sequences are negative where char is signed; as unsigned they are 0x80 or
        // more and pass unchanged.
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code != 0x7F) {
            out += c;
            continue;
        }
        // Room for the backslash, the x, two digits and the terminator: a line feed becomes
        // "\x0A".
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
        out += escaped;
    }
    return out;
}

} // namespace hostsim
