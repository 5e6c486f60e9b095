#include "base/core/string/TextFormat.h"

#include "base/core/string/TextUnits.h"
#include "platform/locale/CLocale.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Quillmark {
namespace {

enum class Length { None,
    Char,
    Short,
    Long,
    LongLong,
    LongDouble,
    IntMax,
    Size,
    PtrDiff,
    Int32,
    Int64 };

// One conversion of a format, with '*' widths and precisions already taken.
struct Spec {
    char flags[8] = {};
    int32 width = -1;
    int32 precision = -1;
    Length length = Length::None;
    char conversion = 0;

    bool leftAlign() const { return std::find(flags, flags + 7, '-') != flags + 7; }
};

// Largest width or precision honoured; the output is cut at 4095 units anyway.
constexpr int32 kMaxField = 1 << 16;

template<typename Unit>
bool isAsciiDigit(Unit u)
{
    return u >= '0' && u <= '9';
}

template<typename Unit>
class Formatter {
public:
    Formatter(Unit* buffer, int32 size, va_list* args)
        : m_buffer(buffer)
        , m_size(size)
        , m_args(args)
    {
    }

    int32 run(const Unit* format)
    {
        while (format && *format) {
            if (*format != '%') {
                put(*format++);
                continue;
            }
            const Unit* start = format++;
            Spec spec;
            format = parse(format, spec);
            if (!spec.conversion) {
                putLiteral(start, format);
                if (*format)
                    ++format;
                continue;
            }
            convert(spec);
            ++format;
        }
        m_buffer[m_count] = 0;
        return m_count;
    }

private:
    void put(Unit u)
    {
        if (m_count < m_size - 1)
            m_buffer[m_count++] = u;
    }

    void putLiteral(const Unit* from, const Unit* to)
    {
        for (; from <= to && *from; ++from)
            put(*from);
    }

    void putPadding(int32 count)
    {
        for (int32 i = 0; i < count; ++i)
            put(' ');
    }

    int32 readCount(const Unit*& p)
    {
        if (*p == '*') {
            ++p;
            return va_arg(*m_args, int);
        }
        int32 value = 0;
        for (; isAsciiDigit(*p); ++p)
            value = std::min(value * 10 + static_cast<int32>(*p - '0'), kMaxField);
        return value;
    }

    const Unit* parse(const Unit* p, Spec& spec)
    {
        int32 flagCount = 0;
        for (; *p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0'; ++p) {
            if (flagCount < 6)
                spec.flags[flagCount++] = static_cast<char>(*p);
        }
        if (*p == '*' || isAsciiDigit(*p)) {
            spec.width = readCount(p);
            if (spec.width < 0) {
                spec.flags[flagCount++] = '-';
                spec.width = static_cast<int32>(std::min(-static_cast<int64>(spec.width), int64(kMaxField)));
            }
        }
        if (*p == '.') {
            ++p;
            spec.precision = std::min(readCount(p), kMaxField);
        }
        p = parseLength(p, spec.length);
        switch (*p) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
        case 'c':
        case 'C':
        case 's':
        case 'S':
        case 'p':
        case 'n':
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
        case '%':
            spec.conversion = static_cast<char>(*p);
            break;
        default:
            break;
        }
        return p;
    }

    static const Unit* parseLength(const Unit* p, Length& length)
    {
        switch (*p) {
        case 'h':
            length = p[1] == 'h' ? Length::Char : Length::Short;
            return p + (p[1] == 'h' ? 2 : 1);
        case 'l':
            length = p[1] == 'l' ? Length::LongLong : Length::Long;
            return p + (p[1] == 'l' ? 2 : 1);
        case 'w':
            length = Length::Long;
            return p + 1;
        case 'L':
            length = Length::LongDouble;
            return p + 1;
        case 'j':
            length = Length::IntMax;
            return p + 1;
        case 'z':
            length = Length::Size;
            return p + 1;
        case 't':
            length = Length::PtrDiff;
            return p + 1;
        case 'I':
            if (p[1] == '6' && p[2] == '4') {
                length = Length::Int64;
                return p + 3;
            }
            if (p[1] == '3' && p[2] == '2') {
                length = Length::Int32;
                return p + 3;
            }
            length = Length::PtrDiff;
            return p + 1;
        default:
            return p;
        }
    }

    int64 signedArgument(Length length)
    {
        switch (length) {
        case Length::Char: return static_cast<signed char>(va_arg(*m_args, int));
        case Length::Short: return static_cast<short>(va_arg(*m_args, int));
        case Length::Long: return va_arg(*m_args, long);
        case Length::LongLong: return va_arg(*m_args, long long);
        case Length::IntMax: return va_arg(*m_args, std::intmax_t);
        case Length::Size:
        case Length::PtrDiff: return va_arg(*m_args, std::ptrdiff_t);
        case Length::Int64: return va_arg(*m_args, int64);
        default: return va_arg(*m_args, int);
        }
    }

    uint64 unsignedArgument(Length length)
    {
        switch (length) {
        case Length::Char: return static_cast<unsigned char>(va_arg(*m_args, unsigned));
        case Length::Short: return static_cast<unsigned short>(va_arg(*m_args, unsigned));
        case Length::Long: return va_arg(*m_args, unsigned long);
        case Length::LongLong: return va_arg(*m_args, unsigned long long);
        case Length::IntMax: return va_arg(*m_args, std::uintmax_t);
        case Length::Size:
        case Length::PtrDiff: return va_arg(*m_args, std::size_t);
        case Length::Int64: return va_arg(*m_args, uint64);
        default: return va_arg(*m_args, unsigned);
        }
    }

    // The conversion as a C format for one value: flags, width, precision, the given
    // length modifier and the conversion.
    static void cFormat(const Spec& spec, const char* length, char* out)
    {
        char* p = out;
        *p++ = '%';
        for (const char* f = spec.flags; *f; ++f)
            *p++ = *f;
        p += spec.width >= 0 ? platform::formatInCLocale(p, 12, "%d", spec.width) : 0;
        if (spec.precision >= 0) {
            *p++ = '.';
            p += platform::formatInCLocale(p, 12, "%d", spec.precision);
        }
        for (; *length; ++length)
            *p++ = *length;
        *p++ = spec.conversion;
        *p = 0;
    }

    void putNumberText(const char* text, int32 length)
    {
        for (int32 i = 0; i < length && text[i]; ++i)
            put(static_cast<Unit>(static_cast<unsigned char>(text[i])));
    }

    template<typename Value>
    void putNumber(const Spec& spec, const char* length, Value value)
    {
        char format[48];
        cFormat(spec, length, format);
        char text[4096];
        int32 n = platform::formatInCLocale(text, sizeof text, format, value);
        putNumberText(text, std::min<int32>(n, sizeof text - 1));
    }

    static bool isWideText(const Spec& spec)
    {
        bool otherWidth = spec.conversion == 'S' || spec.conversion == 'C';
        bool narrowModifier = spec.length == Length::Short;
        bool wideModifier = spec.length == Length::Long;
        if constexpr (sizeof(Unit) == sizeof(char16))
            return !(narrowModifier || (otherWidth && !wideModifier));
        else
            return wideModifier || (otherWidth && !narrowModifier);
    }

    Unit toUnit(char8 c)
    {
        if constexpr (sizeof(Unit) == sizeof(char8)) {
            return c;
        } else {
            char16 unit;
            return widenChar(c, unit) ? unit : char16(0xFFFD);
        }
    }

    Unit toUnit(char16 c)
    {
        if constexpr (sizeof(Unit) == sizeof(char16)) {
            return c;
        } else {
            char8 byte;
            return narrowChar(c, byte) ? byte : platform::kDefaultChar;
        }
    }

    template<typename Source>
    void putText(const Spec& spec, const Source* text, int32 length)
    {
        int32 padding = std::max(spec.width - length, 0);
        if (!spec.leftAlign())
            putPadding(padding);
        for (int32 i = 0; i < length; ++i)
            put(toUnit(text[i]));
        if (spec.leftAlign())
            putPadding(padding);
    }

    template<typename Source>
    void putString(const Spec& spec, const Source* text)
    {
        static const char8 kNull[] = "(null)";
        if (!text) {
            putText(spec, kNull, terminatedLength(kNull, spec.precision));
            return;
        }
        putText(spec, text, terminatedLength(text, spec.precision));
    }

    void convert(const Spec& spec)
    {
        switch (spec.conversion) {
        case '%':
            put('%');
            return;
        case 'd':
        case 'i':
            putNumber(spec, "ll", static_cast<long long>(signedArgument(spec.length)));
            return;
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            putNumber(spec, "ll", static_cast<unsigned long long>(unsignedArgument(spec.length)));
            return;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (spec.length == Length::LongDouble)
                putNumber(spec, "L", va_arg(*m_args, long double));
            else
                putNumber(spec, "", va_arg(*m_args, double));
            return;
        case 'p':
            putNumber(spec, "", va_arg(*m_args, void*));
            return;
        case 'n':
            // Writing through a pointer taken from the format is refused.
            va_arg(*m_args, void*);
            return;
        case 'c':
        case 'C': {
            int c = va_arg(*m_args, int);
            if (isWideText(spec)) {
                const char16 text[1] = { static_cast<char16>(c) };
                putText(spec, text, 1);
            } else {
                const char8 text[1] = { static_cast<char8>(c) };
                putText(spec, text, 1);
            }
            return;
        }
        case 's':
        case 'S':
            if (isWideText(spec))
                putString(spec, va_arg(*m_args, const char16*));
            else
                putString(spec, va_arg(*m_args, const char8*));
            return;
        }
    }

    Unit* m_buffer;
    int32 m_size;
    int32 m_count = 0;
    va_list* m_args;
};

template<typename Unit>
int32 formatUnits(Unit* buffer, int32 size, const Unit* format, va_list args)
{
    if (!buffer || size < 1)
        return 0;
    va_list copy;
    va_copy(copy, args);
    int32 n = Formatter<Unit>(buffer, size, &copy).run(format);
    va_end(copy);
    return n;
}

} // namespace

int32 formatText8(char8* buffer, int32 size, const char8* format, va_list args)
{
    return formatUnits(buffer, size, format, args);
}

int32 formatText16(char16* buffer, int32 size, const char16* format, va_list args)
{
    return formatUnits(buffer, size, format, args);
}

} // namespace Quillmark
