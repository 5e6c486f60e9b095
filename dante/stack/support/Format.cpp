#include "dante/stack/support/Format.h"

#include "platform/locale/TextCodec.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace dante {
namespace {

constexpr const char* kEscapeLetters = "'\"?\\abfnrtv%";
constexpr const char* kFlags = "-+0 #";
constexpr const char* kLengthLetters = "2346hIlw";
constexpr const char* kConversions = "cdeEfFgGinopsSuxX";
constexpr std::size_t kMaxConversion = 31;

bool isOneOf(char c, const char* set)
{
    return c != '\0' && std::strchr(set, c) != nullptr;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Collects the output: writes while there is room, counts everything.
class Output {
public:
    Output(char* buffer, std::size_t size)
        : m_buffer(size > 0 ? buffer : nullptr)
        , m_size(m_buffer ? size : 0)
    {
    }

    void put(char c)
    {
        if (m_count + 1 < m_size)
            m_buffer[m_count] = c;
        ++m_count;
    }

    // One conversion of the C library, written straight into the room that is left so
    // that no conversion, however wide, can overflow anything.
    template<typename... Value>
    void convert(const char* conversion, Value... value)
    {
        int length;
        if (m_count < m_size)
            length = std::snprintf(m_buffer + m_count, m_size - m_count, conversion, value...);
        else
            length = std::snprintf(nullptr, 0, conversion, value...);
        if (length > 0)
            m_count += static_cast<std::size_t>(length);
    }

    int finish()
    {
        if (m_size > 0)
            m_buffer[m_count < m_size ? m_count : m_size - 1] = '\0';
        return m_count > INT_MAX ? INT_MAX : static_cast<int>(m_count);
    }

private:
    char* m_buffer;
    std::size_t m_size;
    std::size_t m_count { 0 };
};

// A conversion as written: "%" flags width precision length letter.
struct Conversion {
    std::string flags;
    bool widthFromArgument { false };
    std::string width;
    bool hasPrecision { false };
    bool precisionFromArgument { false };
    std::string precision;
    std::string length;
    char letter { 0 };
    // Characters from the "%" to the letter, both included.
    std::size_t size { 0 };
};

// Parses the conversion that starts at the "%" of text; false when it is not a valid one.
bool parseConversion(const char* text, Conversion& out)
{
    const char* p = text + 1;
    while (isOneOf(*p, kFlags))
        out.flags += *p++;
    if (*p == '*') {
        out.widthFromArgument = true;
        ++p;
    } else {
        while (isDigit(*p))
            out.width += *p++;
    }
    if (*p == '.') {
        out.hasPrecision = true;
        ++p;
        if (*p == '*') {
            out.precisionFromArgument = true;
            ++p;
        } else {
            while (isDigit(*p))
                out.precision += *p++;
        }
    }
    while (isOneOf(*p, kLengthLetters) && out.length.size() < 3)
        out.length += *p++;
    if (!isOneOf(*p, kConversions))
        return false;
    out.letter = *p++;
    out.size = static_cast<std::size_t>(p - text);
    return out.size <= kMaxConversion;
}

bool takesWideText(const Conversion& spec)
{
    if (spec.letter == 'S')
        return spec.length != "h";
    return spec.length == "l" || spec.length == "w";
}

bool takes64BitInteger(const Conversion& spec)
{
    return spec.length == "I64" || spec.length == "ll" || spec.length == "I";
}

// The text of the conversion for the C library, with the width and precision that came
// from arguments written in and the length modifier in C99 terms.
std::string cConversion(const Conversion& spec, int width, int precision, const char* length,
    char letter)
{
    std::string out = "%" + spec.flags;
    if (spec.widthFromArgument) {
        if (width < 0) {
            out += '-';
            width = width == INT_MIN ? INT_MAX : -width;
        }
        out += std::to_string(width);
    } else {
        out += spec.width;
    }
    // A negative precision from the argument list counts as none, as does one applied
    // before (UTF-16 text) or meaningless (a character).
    if (spec.hasPrecision && precision >= 0 && letter != 'c') {
        out += '.';
        out += spec.precisionFromArgument ? std::to_string(precision) : spec.precision;
    }
    out += length;
    out += letter;
    return out;
}

// Decimal digits as a number, at most INT_MAX.
int boundedNumber(const std::string& digits)
{
    long long value = 0;
    for (char digit : digits) {
        value = value * 10 + (digit - '0');
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

std::string utf8OfUtf16(const char16_t* text, std::size_t units)
{
    std::size_t size = platform::wideToMultiByte(platform::kCodePageUtf8, text, units, nullptr, 0);
    std::string out(size, '\0');
    platform::wideToMultiByte(platform::kCodePageUtf8, text, units, out.data(), size);
    return out;
}

// Units of UTF-16 text up to its terminator, reading no further than limit units.
std::size_t utf16Length(const char16_t* text, std::size_t limit)
{
    std::size_t length = 0;
    while (length < limit && text[length] != 0)
        ++length;
    return length;
}

void convert(Output& output, const Conversion& spec, va_list& arguments)
{
    int width = spec.widthFromArgument ? va_arg(arguments, int) : 0;
    int precision = spec.precisionFromArgument ? va_arg(arguments, int) : -1;
    if (spec.hasPrecision && !spec.precisionFromArgument)
        precision = boundedNumber(spec.precision);

    switch (spec.letter) {
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
        output.convert(cConversion(spec, width, precision, "", spec.letter).c_str(),
            va_arg(arguments, double));
        return;
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        if (takes64BitInteger(spec)) {
            output.convert(cConversion(spec, width, precision, "ll", spec.letter).c_str(),
                va_arg(arguments, long long));
        } else {
            const char* length = spec.length == "h" || spec.length == "hh" ? spec.length.c_str() : "";
            output.convert(cConversion(spec, width, precision, length, spec.letter).c_str(),
                va_arg(arguments, int));
        }
        return;
    case 'p':
        output.convert(cConversion(spec, width, precision, "", 'p').c_str(),
            va_arg(arguments, void*));
        return;
    case 'c':
        if (takesWideText(spec)) {
            char16_t unit = static_cast<char16_t>(va_arg(arguments, int));
            std::string text = utf8OfUtf16(&unit, 1);
            output.convert(cConversion(spec, width, -1, "", 's').c_str(), text.c_str());
        } else {
            output.convert(cConversion(spec, width, -1, "", 'c').c_str(),
                va_arg(arguments, int));
        }
        return;
    case 's':
    case 'S':
        if (takesWideText(spec)) {
            const char16_t* wide = va_arg(arguments, const char16_t*);
            std::string text = "(null)";
            if (wide)
                text = utf8OfUtf16(wide, utf16Length(wide, precision < 0 ? SIZE_MAX : precision));
            output.convert(cConversion(spec, width, -1, "", 's').c_str(), text.c_str());
        } else {
            output.convert(cConversion(spec, width, precision, "", 's').c_str(),
                va_arg(arguments, const char*));
        }
        return;
    case 'n':
        // Writing into caller memory is not offered: the pointer is taken and nothing done.
        va_arg(arguments, void*);
        return;
    }
}

} // namespace

int aud_vsnprintf(char* buffer, std::size_t size, const char* format, va_list arguments)
{
    Output output(buffer, size);
    va_list remaining;
    va_copy(remaining, arguments);
    for (const char* p = format; p && *p;) {
        if (*p == '\\') {
            output.put(*p++);
            if (isOneOf(*p, kEscapeLetters))
                output.put(*p++);
            continue;
        }
        if (*p != '%') {
            output.put(*p++);
            continue;
        }
        if (p[1] == '%') {
            output.put('%');
            p += 2;
            continue;
        }
        Conversion spec;
        if (!parseConversion(p, spec)) {
            ++p;
            continue;
        }
        convert(output, spec, remaining);
        // "%n" is dropped like an invalid conversion: its characters stay as text.
        p += spec.letter == 'n' ? 1 : spec.size;
    }
    va_end(remaining);
    return output.finish();
}

int aud_snprintf(char* buffer, std::size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int length = aud_vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

std::string aud_vasprintf(const char* format, va_list arguments)
{
    va_list measuring;
    va_copy(measuring, arguments);
    int length = aud_vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string out(static_cast<std::size_t>(length), '\0');
    aud_vsnprintf(out.data(), out.size() + 1, format, arguments);
    return out;
}

std::string aud_asprintf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string out = aud_vasprintf(format, arguments);
    va_end(arguments);
    return out;
}

} // namespace dante
