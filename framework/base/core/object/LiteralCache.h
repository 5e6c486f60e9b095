#pragma once

#include "base/core/object/Types.h"

#include <map>
#include <memory>
#include <mutex>

namespace Quillmark {

// Process-wide UTF-16 copies of 8-bit ASCII literals and characters, made on first use and
// kept until the process ends. Texts are keyed by their address, so only static text may
// be given. Safe to use from several threads.
class LiteralCache {
public:
    static LiteralCache& instance();
    static const char16* wide(const char8* literal);
    static char16 wideChar(char8 c);

    LiteralCache(const LiteralCache&) = delete;
    LiteralCache& operator=(const LiteralCache&) = delete;

private:
    LiteralCache() = default;
    ~LiteralCache() = default;

    const char16* widen(const char8* literal);
    char16 widenChar(char8 c);

    std::mutex m_lock;
    std::map<const char8*, std::unique_ptr<char16[]>> m_texts;
    std::map<char8, char16> m_chars;
};

// A new UTF-16 array of the text, each byte widened as a signed value (faithful for ASCII).
std::unique_ptr<char16[]> wideCopyOfAscii(const char8* text);

} // namespace Quillmark
