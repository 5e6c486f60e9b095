#include "base/core/object/LiteralCache.h"

#include "base/core/string/TextUnits.h"

namespace Quillmark {
namespace {

char16 widenAscii(char8 c)
{
    return static_cast<char16>(static_cast<int16>(static_cast<int8>(c)));
}

} // namespace

std::unique_ptr<char16[]> wideCopyOfAscii(const char8* text)
{
    if (!text)
        return nullptr;
    int32 length = terminatedLength(text);
    auto copy = std::make_unique<char16[]>(static_cast<size_t>(length) + 1);
    for (int32 i = 0; i < length; ++i)
        copy[i] = widenAscii(text[i]);
    copy[length] = 0;
    return copy;
}

LiteralCache& LiteralCache::instance()
{
    static LiteralCache cache;
    return cache;
}

const char16* LiteralCache::wide(const char8* literal)
{
    return instance().widen(literal);
}

char16 LiteralCache::wideChar(char8 c)
{
    return instance().widenChar(c);
}

const char16* LiteralCache::widen(const char8* literal)
{
    std::lock_guard lock(m_lock);
    auto [it, inserted] = m_texts.try_emplace(literal);
    if (inserted)
        it->second = wideCopyOfAscii(literal);
    return it->second.get();
}

char16 LiteralCache::widenChar(char8 c)
{
    std::lock_guard lock(m_lock);
    auto [it, inserted] = m_chars.try_emplace(c);
    if (inserted)
        it->second = widenAscii(c);
    return it->second;
}

} // namespace Quillmark
