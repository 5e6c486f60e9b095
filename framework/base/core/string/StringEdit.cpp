#include "base/core/string/CharClasses.h"
#include "base/core/object/LiteralCache.h"
#include "base/core/string/String.h"
#include "base/core/string/TextEdit.h"
#include "base/core/string/TextUnits.h"

namespace Quillmark {
namespace {

// A character group: the class test of each width and the test result that marks the
// characters trimming and removal take out.
struct CharGroup {
    CharTest8 test8;
    CharTest16 test16;
    bool flag;
};

bool charGroup(int32 group, CharGroup& out)
{
    switch (group) {
    case 0:
        out = { isCharSpace8, isCharWhiteSpace16, true };
        return true;
    case 1:
        out = { isCharAlphaNum8, isCharAlphaNum16, false };
        return true;
    case 2:
        out = { isCharAlpha8, isCharAlpha16, false };
        return true;
    default:
        return false;
    }
}

// The 8-bit form of a UTF-16 set. Units the ANSI code page has no byte for are left out:
// no 8-bit text holds them.
String narrowSet(const char16* set)
{
    String out("");
    for (; *set; ++set) {
        char8 c;
        if (narrowChar(*set, c))
            out.append(c);
    }
    return out;
}

} // namespace

void String::shrinkTo(uint32 length)
{
    reallocate(length, isWideString());
    setLength(length);
}

bool String::trim(int32 group)
{
    CharGroup g;
    if (isEmpty() || !charGroup(group, g))
        return false;
    int32 oldLength = length();
    int32 newLength = isWideString() ? trimText16(units<char16>(), oldLength, g.test16, g.flag)
                                     : trimText8(units<char8>(), oldLength, g.test8, g.flag);
    if (newLength == oldLength)
        return false;
    shrinkTo(static_cast<uint32>(newLength));
    return true;
}

void String::removeCharsOfGroup(int32 group)
{
    CharGroup g;
    if (isEmpty() || !charGroup(group, g))
        return;
    int32 oldLength = length();
    int32 newLength = isWideString() ? removeClassText16(units<char16>(), oldLength, g.test16, g.flag)
                                     : removeClassText8(units<char8>(), oldLength, g.test8, g.flag);
    if (newLength != oldLength)
        shrinkTo(static_cast<uint32>(newLength));
}

bool String::removeChars(const char8* set)
{
    if (isEmpty() || !set)
        return true;
    if (!isWideString()) {
        shrinkTo(static_cast<uint32>(removeCharsInText8(units<char8>(), length(), set)));
    } else {
        String wideSet(set);
        if (!wideSet.toWideString(kCodePageAnsi))
            return false;
        shrinkTo(static_cast<uint32>(removeCharsInText16(units<char16>(), length(), wideSet.wideText())));
    }
    if (lengthBits() == 0)
        freeBuffer();
    return true;
}

bool String::removeChars(const char16* set)
{
    if (isEmpty() || !set)
        return true;
    if (isWideString())
        shrinkTo(static_cast<uint32>(removeCharsInText16(units<char16>(), length(), set)));
    else
        shrinkTo(static_cast<uint32>(removeCharsInText8(units<char8>(), length(), narrowSet(set).narrowText())));
    if (lengthBits() == 0)
        freeBuffer();
    return true;
}

bool String::replaceChars(const char8* set, char8 replacement)
{
    if (isEmpty() || !set)
        return false;
    if (!isWideString())
        return replaceCharsInText8(units<char8>(), length(), set, replacement ? replacement : ' ');
    String wideSet(set);
    char16 unit = LiteralCache::wideChar(' ');
    if (!wideSet.toWideString(kCodePageAnsi) || (replacement && !widenChar(replacement, unit)))
        return false;
    return replaceCharsInText16(units<char16>(), length(), wideSet.wideText(), unit);
}

bool String::replaceChars(const char16* set, char16 replacement)
{
    if (isEmpty() || !set)
        return false;
    if (isWideString())
        return replaceCharsInText16(units<char16>(), length(), set, replacement ? replacement : LiteralCache::wideChar(' '));
    String narrow = narrowSet(set);
    char8 byte = ' ';
    if (narrow.length() > 1 || (replacement && !narrowChar(replacement, byte)))
        return false;
    return replaceCharsInText8(units<char8>(), length(), narrow.narrowText(), byte);
}

String& String::toLower()
{
    for (uint32 i = 0; i < lengthBits(); ++i)
        toLower(i);
    return *this;
}

String& String::toUpper()
{
    for (uint32 i = 0; i < lengthBits(); ++i)
        toUpper(i);
    return *this;
}

String& String::toLower(uint32 index)
{
    if (!m_buffer || index >= lengthBits())
        return *this;
    if (isWideString())
        units<char16>()[index] = charToLower16(units<char16>()[index]);
    else
        units<char8>()[index] = charToLower8(units<char8>()[index]);
    return *this;
}

String& String::toUpper(uint32 index)
{
    if (!m_buffer || index >= lengthBits())
        return *this;
    if (isWideString())
        units<char16>()[index] = charToUpper16(units<char16>()[index]);
    else
        units<char8>()[index] = charToUpper8(units<char8>()[index]);
    return *this;
}

template<typename Unit>
uint32 String::replaceAll(const Unit* search, const Unit* replacement, bool all)
{
    if (!search || !replacement)
        return 0;
    // Copies, since either text may lie in this string's buffer.
    String searched(search);
    String replacing(replacement);
    int32 replacementLength = replacing.length();
    uint32 count = 0;
    for (int32 pos = findNext(0, searched, -1, kCaseSensitive); pos >= 0; pos = findNext(pos + replacementLength, searched, -1, kCaseSensitive)) {
        replace(static_cast<uint32>(pos), searched.length(), replacing);
        ++count;
        if (!all)
            break;
    }
    return count;
}

uint32 String::replaceText(const char8* search, const char8* replacement, bool all)
{
    return replaceAll(search, replacement, all);
}

uint32 String::replaceText(const char16* search, const char16* replacement, bool all)
{
    return replaceAll(search, replacement, all);
}

bool String::removeText(const ConstString& search)
{
    String searched(search);
    bool removed = false;
    for (int32 pos = findNext(0, searched, -1, kCaseSensitive); pos >= 0; pos = findNext(0, searched, -1, kCaseSensitive)) {
        remove(static_cast<uint32>(pos), searched.length());
        removed = true;
    }
    return removed;
}

} // namespace Quillmark
