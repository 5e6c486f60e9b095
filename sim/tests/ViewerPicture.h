#pragma once

#include "sim/common/Bytes.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include <sys/socket.h>

namespace sim {

// A relay viewer's picture of the panel as the tests decode it, on their own (RFC 6143): the
// raw (7.7.1), hextile (7.7.4) and ZRLE (7.7.6) rectangles of the FramebufferUpdate messages
// read from the viewer's socket, painted into a picture of the panel's size whose pixels are
// the values of their bytes in the viewer's pixel format. ZRLE rectangles inflate through one
// zlib stream for the whole session, as the encoding has it. It reads as fast as the bytes
// come, or at a pace: a slow viewer's or a slow link's. One thread at a time.
class ViewerPicture {
public:
    using Clock = std::chrono::steady_clock;

    // Reading chunk bytes at a time, one chunk a period at most, and nothing from stopAt on.
    struct Pace {
        std::size_t chunk;
        std::chrono::milliseconds period;
        Clock::time_point stopAt;
    };

    static constexpr std::int32_t kRaw = 0;
    static constexpr std::int32_t kHextile = 5;
    static constexpr std::int32_t kZrle = 16;

    // A true-colour pixel format of the viewer.
    struct Format {
        std::uint8_t bitsPerPixel;
        std::uint8_t depth;
        bool bigEndian;
        std::uint16_t max[3];
        std::uint8_t shift[3];

        // The viewer's SetPixelFormat message of it.
        Bytes message() const
        {
            Bytes bytes { 0, 0, 0, 0, bitsPerPixel, depth, std::uint8_t(bigEndian), 1 };
            for (const std::uint16_t part : max)
                put16(bytes, part);
            bytes.insert(bytes.end(), { shift[0], shift[1], shift[2], 0, 0, 0 });
            return bytes;
        }
    };

    ViewerPicture(int width, int height, const Format& format)
        : m_width(width)
        , m_height(height)
        , m_pixels(std::size_t(width) * std::size_t(height))
        , m_format(format)
    {
        inflateInit(&m_zlib);
    }

    ~ViewerPicture() { inflateEnd(&m_zlib); }
    ViewerPicture(const ViewerPicture&) = delete;
    ViewerPicture& operator=(const ViewerPicture&) = delete;

    // The format of the updates from now on, which the viewer asked for.
    void setFormat(const Format& format) { m_format = format; }
    // Reads at the pace from now on; what it read before counts as read now.
    void setPace(const Pace& pace)
    {
        m_pace = pace;
        m_lastRead = Clock::now();
        m_nextChunk = m_lastRead;
    }

    // Reads one FramebufferUpdate and paints its rectangles; false, with the reason in
    // error(), for one that is cut short, does not decode, or meets the pace's stop.
    bool readUpdate(int socket)
    {
        m_encodings.clear();
        m_bytes = 0;
        const Source wire = [this, socket](std::uint8_t* bytes, std::size_t count) {
            m_bytes += count;
            return receive(socket, bytes, count);
        };
        std::uint8_t head[4];
        if (!wire(head, sizeof head) || head[0] != 0)
            return fail("no FramebufferUpdate came");
        m_rectangles = number(head + 2, 2);
        for (int left = m_rectangles; left > 0; --left) {
            std::uint8_t rectangle[12];
            if (!wire(rectangle, sizeof rectangle))
                return fail("a rectangle's head is cut short");
            const Area area { number(rectangle, 2), number(rectangle + 2, 2), number(rectangle + 4, 2),
                number(rectangle + 6, 2) };
            if (area.x + area.width > m_width || area.y + area.height > m_height)
                return fail("a rectangle lies beyond the panel");
            const auto encoding = std::int32_t(number(rectangle + 8, 4));
            m_encodings.insert(encoding);
            if (!paint(wire, area, encoding))
                return false;
        }
        return true;
    }

    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }
    int width() const { return m_width; }
    // The encodings of the last update's rectangles, their count, and the update's bytes.
    const std::set<std::int32_t>& encodings() const { return m_encodings; }
    int rectangles() const { return m_rectangles; }
    std::size_t bytes() const { return m_bytes; }
    const std::string& error() const { return m_error; }
    // When it last read a byte at its pace.
    Clock::time_point lastRead() const { return m_lastRead; }

private:
    using Source = std::function<bool(std::uint8_t*, std::size_t)>;
    struct Area {
        int x;
        int y;
        int width;
        int height;
    };
    static constexpr int kHextileTile = 16;
    static constexpr int kZrleTile = 64;
    // Hextile's subencoding bits.
    static constexpr std::uint8_t kRawTile = 1;
    static constexpr std::uint8_t kBackground = 2;
    static constexpr std::uint8_t kForeground = 4;
    static constexpr std::uint8_t kAnySubrects = 8;
    static constexpr std::uint8_t kColoured = 16;
    // ZRLE's subencodings: the run bit, and the largest packed palette.
    static constexpr std::uint8_t kRuns = 128;
    static constexpr int kPackedPalette = 16;
    static constexpr std::uint32_t kLowBytes = 0xFFFFFF;
    static constexpr std::size_t kInflateChunk = 1 << 16;

    bool receive(int socket, std::uint8_t* bytes, std::size_t count)
    {
        while (count > 0) {
            const std::size_t asked = paced(count);
            if (asked == 0)
                return false;
            const ssize_t received = ::recv(socket, bytes, asked, 0);
            if (received <= 0)
                return false;
            if (m_pace) {
                m_budget -= std::size_t(received);
                m_lastRead = Clock::now();
            }
            bytes += received;
            count -= std::size_t(received);
        }
        return true;
    }

    // How many of count bytes to read next: at a pace, what is left of its chunk, the next
    // chunk once its period passed (the viewer's own pace, so the wait is a sleep), or none
    // once it stops.
    std::size_t paced(std::size_t count)
    {
        if (!m_pace)
            return count;
        if (m_budget == 0) {
            std::this_thread::sleep_until(m_nextChunk);
            if (Clock::now() >= m_pace->stopAt)
                return 0;
            m_budget = m_pace->chunk;
            m_nextChunk = Clock::now() + m_pace->period;
        }
        return std::min(count, m_budget);
    }

    // A big-endian field of the message.
    static int number(const std::uint8_t* bytes, int count)
    {
        std::uint32_t value = 0;
        for (int at = 0; at < count; ++at)
            value = value << 8 | bytes[at];
        return int(value);
    }

    bool fail(const std::string& why)
    {
        m_error = why;
        return false;
    }

    bool paint(const Source& wire, const Area& area, std::int32_t encoding)
    {
        switch (encoding) {
        case kRaw: return paintRaw(wire, area);
        case kHextile: return paintHextile(wire, area);
        case kZrle: return paintZrle(wire, area);
        default: return fail("encoding " + std::to_string(encoding) + " came");
        }
    }

    void set(int x, int y, std::uint32_t value) { m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] = value; }

    void fill(const Area& area, std::uint32_t value)
    {
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = area.x; x < area.x + area.width; ++x)
                set(x, y, value);
        }
    }

    // The value of count bytes in the viewer's byte order.
    std::uint32_t valueOf(const std::uint8_t* bytes, int count) const
    {
        std::uint32_t value = 0;
        for (int at = 0; at < count; ++at)
            value |= std::uint32_t(bytes[at]) << (8 * (m_format.bigEndian ? count - 1 - at : at));
        return value;
    }

    bool pixel(const Source& source, std::uint32_t& value)
    {
        std::uint8_t bytes[4];
        const int count = m_format.bitsPerPixel / 8;
        if (!source(bytes, std::size_t(count)))
            return fail("a pixel is cut short");
        value = valueOf(bytes, count);
        return true;
    }

    bool colourFits(bool low) const
    {
        for (int part = 0; part < 3; ++part) {
            const std::uint64_t bits = std::uint64_t(m_format.max[part]) << m_format.shift[part];
            if (low ? bits > kLowBytes : m_format.shift[part] < 8)
                return false;
        }
        return true;
    }

    // ZRLE's CPIXEL: three bytes, the pixel's without its unused byte, for 32 bits a pixel of
    // depth 24 or less whose colours fit in its low or its high three bytes; else a pixel.
    bool compactPixel(const Source& source, std::uint32_t& value)
    {
        const bool low = colourFits(true);
        if (m_format.bitsPerPixel != 32 || m_format.depth > 24 || (!low && !colourFits(false)))
            return pixel(source, value);
        std::uint8_t bytes[3];
        if (!source(bytes, sizeof bytes))
            return fail("a compact pixel is cut short");
        value = valueOf(bytes, 3) << (low ? 0 : 8);
        return true;
    }

    bool paintRaw(const Source& source, const Area& area)
    {
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = area.x; x < area.x + area.width; ++x) {
                std::uint32_t value = 0;
                if (!pixel(source, value))
                    return false;
                set(x, y, value);
            }
        }
        return true;
    }

    // Background and foreground carry over from tile to tile, but not past a raw tile.
    bool paintHextile(const Source& wire, const Area& area)
    {
        std::optional<std::uint32_t> background;
        std::optional<std::uint32_t> foreground;
        for (int top = area.y; top < area.y + area.height; top += kHextileTile) {
            for (int left = area.x; left < area.x + area.width; left += kHextileTile) {
                const Area tile { left, top, std::min(kHextileTile, area.x + area.width - left),
                    std::min(kHextileTile, area.y + area.height - top) };
                std::uint8_t flags = 0;
                if (!wire(&flags, 1))
                    return fail("a hextile tile is cut short");
                if (flags & kRawTile) {
                    background.reset();
                    foreground.reset();
                    if (!paintRaw(wire, tile))
                        return false;
                    continue;
                }
                std::uint32_t value = 0;
                if (flags & kBackground) {
                    if (!pixel(wire, value))
                        return false;
                    background = value;
                }
                if (flags & kForeground) {
                    if (!pixel(wire, value))
                        return false;
                    foreground = value;
                }
                if (!background)
                    return fail("a hextile tile has no background");
                fill(tile, *background);
                if ((flags & kAnySubrects) && !paintSubrects(wire, tile, (flags & kColoured) != 0, foreground))
                    return false;
            }
        }
        return true;
    }

    bool paintSubrects(const Source& wire, const Area& tile, bool coloured, const std::optional<std::uint32_t>& foreground)
    {
        std::uint8_t count = 0;
        if (!wire(&count, 1))
            return fail("a hextile tile's subrectangles are cut short");
        if (!coloured && !foreground)
            return fail("a hextile tile's subrectangles have no foreground");
        for (int index = 0; index < count; ++index) {
            std::uint32_t value = coloured ? 0 : *foreground;
            std::uint8_t place[2];
            if ((coloured && !pixel(wire, value)) || !wire(place, sizeof place))
                return fail("a hextile subrectangle is cut short");
            const Area sub { tile.x + (place[0] >> 4), tile.y + (place[0] & 15), (place[1] >> 4) + 1, (place[1] & 15) + 1 };
            if (sub.x + sub.width > tile.x + tile.width || sub.y + sub.height > tile.y + tile.height)
                return fail("a hextile subrectangle lies beyond its tile");
            fill(sub, value);
        }
        return true;
    }

    bool paintZrle(const Source& wire, const Area& area)
    {
        std::uint8_t length[4];
        if (!wire(length, sizeof length))
            return fail("a ZRLE rectangle's length is cut short");
        Bytes compressed(std::size_t(std::uint32_t(number(length, 4))));
        Bytes data;
        if (!wire(compressed.data(), compressed.size()) || !inflateAll(compressed, data))
            return fail("a ZRLE rectangle's data do not inflate");
        std::size_t at = 0;
        const Source inflated = [&data, &at](std::uint8_t* bytes, std::size_t count) {
            if (data.size() - at < count)
                return false;
            std::copy_n(data.begin() + std::ptrdiff_t(at), count, bytes);
            at += count;
            return true;
        };
        for (int top = area.y; top < area.y + area.height; top += kZrleTile) {
            for (int left = area.x; left < area.x + area.width; left += kZrleTile) {
                const Area tile { left, top, std::min(kZrleTile, area.x + area.width - left),
                    std::min(kZrleTile, area.y + area.height - top) };
                if (!paintZrleTile(inflated, tile))
                    return false;
            }
        }
        return at == data.size() || fail("a ZRLE rectangle has data beyond its tiles");
    }

    bool inflateAll(Bytes& compressed, Bytes& data)
    {
        m_zlib.next_in = compressed.data();
        m_zlib.avail_in = uInt(compressed.size());
        do {
            const std::size_t start = data.size();
            data.resize(start + kInflateChunk);
            m_zlib.next_out = data.data() + start;
            m_zlib.avail_out = uInt(kInflateChunk);
            const int result = inflate(&m_zlib, Z_SYNC_FLUSH);
            data.resize(start + kInflateChunk - m_zlib.avail_out);
            if (result != Z_OK && result != Z_BUF_ERROR)
                return false;
        } while (m_zlib.avail_in > 0 || m_zlib.avail_out == 0);
        return true;
    }

    bool paintZrleTile(const Source& data, const Area& tile)
    {
        std::uint8_t subencoding = 0;
        if (!data(&subencoding, 1))
            return fail("a ZRLE tile is cut short");
        const int paletteSize = subencoding & ~kRuns;
        const bool runs = (subencoding & kRuns) != 0;
        if ((!runs && paletteSize > kPackedPalette) || (runs && paletteSize == 1))
            return fail("ZRLE subencoding " + std::to_string(subencoding) + ", which RFB leaves unused");
        std::vector<std::uint32_t> palette(std::size_t(paletteSize), 0);
        for (std::uint32_t& colour : palette) {
            if (!compactPixel(data, colour))
                return false;
        }
        if (paletteSize == 1) {
            fill(tile, palette[0]);
            return true;
        }
        if (!runs && paletteSize == 0) {
            for (int y = tile.y; y < tile.y + tile.height; ++y) {
                for (int x = tile.x; x < tile.x + tile.width; ++x) {
                    std::uint32_t value = 0;
                    if (!compactPixel(data, value))
                        return false;
                    set(x, y, value);
                }
            }
            return true;
        }
        return runs ? paintRuns(data, tile, palette) : paintPacked(data, tile, palette);
    }

    static int indexBits(std::size_t colours)
    {
        if (colours == 2)
            return 1;
        return colours <= 4 ? 2 : 4;
    }

    // Rows of palette indices of 1, 2 or 4 bits, the first in a byte's top bits, each row
    // starting on a byte.
    bool paintPacked(const Source& data, const Area& tile, const std::vector<std::uint32_t>& palette)
    {
        const int bits = indexBits(palette.size());
        Bytes row(std::size_t((tile.width * bits + 7) / 8));
        for (int y = 0; y < tile.height; ++y) {
            if (!data(row.data(), row.size()))
                return fail("a ZRLE tile's packed row is cut short");
            for (int x = 0; x < tile.width; ++x) {
                const int shift = 8 - bits - (x * bits) % 8;
                const std::size_t index = (row[std::size_t(x * bits / 8)] >> shift) & ((1u << bits) - 1);
                if (index >= palette.size())
                    return fail("a ZRLE tile's index lies beyond its palette");
                set(tile.x + x, tile.y + y, palette[index]);
            }
        }
        return true;
    }

    // Runs of a colour, or of a palette entry (its top bit set when a length follows).
    bool paintRuns(const Source& data, const Area& tile, const std::vector<std::uint32_t>& palette)
    {
        const int count = tile.width * tile.height;
        for (int done = 0; done < count;) {
            std::uint32_t value = 0;
            bool lengthFollows = true;
            if (palette.empty()) {
                if (!compactPixel(data, value))
                    return false;
            } else {
                std::uint8_t index = 0;
                if (!data(&index, 1))
                    return fail("a ZRLE run is cut short");
                lengthFollows = (index & kRuns) != 0;
                index &= std::uint8_t(~kRuns);
                if (index >= palette.size())
                    return fail("a ZRLE run's index lies beyond its palette");
                value = palette[index];
            }
            int length = 1;
            if (lengthFollows && !runLength(data, length))
                return false;
            if (done + length > count)
                return fail("a ZRLE run goes beyond its tile");
            for (; length > 0; --length, ++done)
                set(tile.x + done % tile.width, tile.y + done / tile.width, value);
        }
        return true;
    }

    // Adds a run's length bytes, which go on while a byte is 255.
    bool runLength(const Source& data, int& length)
    {
        for (std::uint8_t part = 255; part == 255; length += part) {
            if (!data(&part, 1))
                return fail("a ZRLE run's length is cut short");
        }
        return true;
    }

    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
    Format m_format;
    z_stream m_zlib {};
    std::set<std::int32_t> m_encodings;
    int m_rectangles { 0 };
    std::size_t m_bytes { 0 };
    std::string m_error;
    // The pace, what is left of its chunk, when the next may be read, and the last read.
    std::optional<Pace> m_pace;
    std::size_t m_budget { 0 };
    Clock::time_point m_nextChunk;
    Clock::time_point m_lastRead;
};

} // namespace sim
