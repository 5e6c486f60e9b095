#pragma once

#include "extension/rfb/encoders/EncoderBase.h"

#include "base/core/object/OPtr.h"

#include <vector>

namespace Quillmark {
class FCompressionStream;
class FMemoryStream;
} // namespace Quillmark

namespace Quillmark::RFB::Encoder {

// Encoding 16: tiles of 64 x 64 pixels, each solid, raw, run-length encoded, or as a
// palette with packed indices or runs, whichever the estimate finds smallest (a palette of
// at most 127 colours, and of 127 only when the last comes in the tile's last run), all
// through one zlib stream that lasts as long as the encoder (one per connection) and is
// sync-flushed once per rectangle. Pixels are CPIXELs: three bytes for a 32-bit
// format of depth 24 or less whose colours fit in three of its four bytes.
class ZRLE : public Base {
public:
    static constexpr int32 kNumber = 16;
    static constexpr int32 kTileSize = 64;
    // The room the compressed rectangle is first given; it grows for larger ones.
    static constexpr int64 kInitialRoom = 0x20400;

    ZRLE();
    ~ZRLE() override;

    bool encode(const Rect& rect, PixelTranslator& translator, FMemoryStream& out, IUpdateSink* sink) override;

    // Where in a 32-bit pixel's bytes its CPIXEL lies, for the format's depth, byte order
    // and colour bits: offset 0 or 1 and 3 bytes, or all 4.
    struct CpixelBytes {
        int32 offset;
        int32 size;
    };

private:
    template<class Pixel>
    void encodeTiles(const Rect& rect, PixelTranslator& translator, CpixelBytes cpixel);

    OPtr<FMemoryStream> m_compressed;
    OPtr<FCompressionStream> m_zlib;
    std::vector<uint8> m_tileRow;
};

} // namespace Quillmark::RFB::Encoder
