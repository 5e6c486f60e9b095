#pragma once

#include "extension/rfb/encoders/PixelFormat.h"

#include "base/core/geometry/Rect.h"

#include <vector>

namespace Quillmark::RFB {

class IColourMapWriter;
class IFramebufferPixels;

// Converts rectangles of the framebuffer into one client's pixel format, packed and in the
// client's byte order: a copy when the formats are equal, else one lookup per component
// in tables built once per format (for a colour-mapped client, into the 6 x 6 x 6 colour
// cube). Belongs to one connection and is used under its update lock.
class PixelTranslator final {
public:
    // The copy of equal formats: the fastest this processor runs; the portable one, which
    // processors without 64-byte vector registers take (moves of 32 bytes where they have
    // registers of that size, else the plain one), and which the tests and benchmarks also
    // run on a processor with them; or the plain one (the C library's copy and plain moves),
    // which the tests run on any processor.
    enum class RowCopy { kFastest,
        kPortable,
        kPlain };

    explicit PixelTranslator(RowCopy rowCopy = RowCopy::kFastest)
        : m_rowCopy(rowCopy)
    {
    }
    PixelTranslator(const PixelTranslator&) = delete;
    PixelTranslator& operator=(const PixelTranslator&) = delete;

    // Chooses the translation from framebuffer (not owned; null: none) to clientFormat
    // and builds its tables; a colour-mapped client is sent the cube through colourMap
    // (which may be null). False, with no translation left, for a client format that
    // cannot be served (PixelFormat::isServable): its connection is to be closed.
    bool setFormats(IFramebufferPixels* framebuffer, const PixelFormat& clientFormat, IColourMapWriter* colourMap);

    // Writes the pixels of rect (within the framebuffer) to destination, aligned to the
    // client's pixel size, rows destinationRowLength pixels apart (0: the rectangle's
    // width). False, writing nothing, without a translation or when the pixels cannot be
    // locked.
    bool translateRect(void* destination, const Rect& rect, int32 destinationRowLength);
    const PixelFormat& clientFormat() const { return m_clientFormat; }

    // What a translate function is given: the tables, then rows of source and
    // destination pixels.
    struct Tables {
        // Red, green and blue tables end to end, entries in the client's byte order.
        std::vector<uint32> components;
        int32 greenOffset = 0;
        int32 blueOffset = 0;
        // The cube's index of each cube entry; empty unless the client has a colour map.
        std::vector<uint8> cubeIndices;
        // For a 16-bit client: what the low 16 bits of a framebuffer pixel give, then what
        // its high 16 bits give (kHalf entries each), so that a pixel takes two lookups.
        static constexpr uint32 kHalf = 1 << 16;
        std::vector<uint16> halves;
    };
    struct Rows {
        const uint8* source;
        int32 sourceRowLength;
        uint8* destination;
        int32 destinationRowLength;
        int32 width;
        int32 height;
    };
    using TranslateFunction = void (*)(const Tables& tables, const PixelFormat& input, const PixelFormat& output,
        const Rows& rows);

private:
    RowCopy m_rowCopy;
    IFramebufferPixels* m_framebuffer = nullptr;
    // The framebuffer's format, which the tables were built for.
    PixelFormat m_input;
    PixelFormat m_clientFormat;
    TranslateFunction m_translate = nullptr;
    Tables m_tables;
};

} // namespace Quillmark::RFB
