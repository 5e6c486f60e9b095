/*
 * Converts code page 932 bytes to UTF-16 by running iconv into a scratch buffer, which is copied
 * to the caller only once the whole text has converted and fits. When iconv stops at a bad byte,
 * the loop puts a replacement unit in its place and calls iconv again for the rest.
 */
#include "platform/locale/JapaneseCodec.h"
#include "platform/locale/UnicodeData.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <string>

namespace platform {

namespace {

// One converter for one conversion: iconv keeps state between calls.
class Converter {
public:
    Converter()
        : m_handle(iconv_open("UTF-16LE", "CP932"))
    {
    }
    ~Converter()
    {
        if (valid())
            iconv_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as -1, not as null.
    bool valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return m_handle; }

private:
    iconv_t m_handle;
};

} // namespace

std::size_t japaneseToWide(bool failOnInvalid, const char* text, std::size_t size, char16_t* out, std::size_t outSize)
{
    Converter converter;
    if (!converter.valid() || (!text && size))
        return 0;
    // Every character takes one or two bytes and gives one unit.
    std::u16string units(size, u'\0');
    char* input = const_cast<char*>(text);
    std::size_t inputLeft = size;
    char* output = reinterpret_cast<char*>(units.data());
    std::size_t outputLeft = units.size() * sizeof(char16_t);
    while (inputLeft > 0) {
        // iconv moves both pointers and both counts itself, also when it stops at an error, so
        // they then stand at the offending byte.
        if (iconv(converter.handle(), &input, &inputLeft, &output, &outputLeft) != static_cast<std::size_t>(-1))
            break;
        // EILSEQ is an invalid sequence and EINVAL one cut off by the end of the text: the bytes
        // 0x41 0x81 give "A" and U+FFFD.
        if ((errno != EILSEQ && errno != EINVAL) || failOnInvalid || outputLeft < sizeof(char16_t))
            return 0;
        // An invalid or cut sequence: one byte becomes the replacement character.
        std::memcpy(output, &kReplacementUnit, sizeof kReplacementUnit);
        output += sizeof kReplacementUnit;
        outputLeft -= sizeof kReplacementUnit;
        ++input;
        --inputLeft;
    }
    const std::size_t count = (units.size() * sizeof(char16_t) - outputLeft) / sizeof(char16_t);
    if (!out)
        return count;
    if (count > outSize)
        return 0;
    std::memcpy(out, units.data(), count * sizeof(char16_t));
    return count;
}

} // namespace platform
