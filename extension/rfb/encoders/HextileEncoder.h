#pragma once

#include "extension/rfb/encoders/EncoderBase.h"

#include <vector>

namespace Quillmark::RFB::Encoder {

// Encoding 5: tiles of 16 x 16 pixels, each as its background, perhaps a foreground, and
// subrectangles of the other colours, or raw when that is smaller. Background and
// foreground carry over from tile to tile within a rectangle, so a uniform area costs one
// byte a tile.
class Hextile : public Base {
public:
    static constexpr int32 kNumber = 5;
    static constexpr int32 kTileSize = 16;
    // Subencoding bits of a tile.
    enum Flags : uint8 {
        kRaw = 1,
        kBackgroundSpecified = 2,
        kForegroundSpecified = 4,
        kAnySubrects = 8,
        kSubrectsColoured = 16,
    };

    bool encode(const Rect& rect, PixelTranslator& translator, FMemoryStream& out, IUpdateSink* sink) override;

private:
    template<class Pixel>
    void encodeTiles(const Rect& rect, PixelTranslator& translator);

    // One rectangle's tiles.
    std::vector<uint8> m_tiles;
};

} // namespace Quillmark::RFB::Encoder
