/*
 * Searches the recorded lines and writes control characters as escapes.
 */
#include "host/HostRecord.h"

#include <algorithm>
#include <cstdio>

namespace hostsim {

// Lines are stored escaped, so a line with control characters is found only by its printable form.
bool HostRecord::contains(const std::string& line) const
{
    return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
}

std::string HostRecord::printable(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would compare below 0x20; unsigned, they pass
        // unchanged, as UTF-8 needs.
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code != 0x7F) {
            out += c;
            continue;
        }
        // Four characters and the terminating zero: a line feed becomes "\x0A".
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
        out += escaped;
    }
    return out;
}

} // namespace hostsim
