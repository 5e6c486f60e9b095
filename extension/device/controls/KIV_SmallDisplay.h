#pragma once

#include "base/core/object/Types.h"

#include <array>
#include <optional>

namespace Quillmark {
class UBitmap;
}

class IControlDevice;

// The record of one 96 x 39 display of a unit: its device (may be null) and the display's
// picture as a complete 1-bit bitmap file, whose headers and two colours (black, white) are
// fixed; only the pixel bytes change. The packed bitmap that travels to the unit is the
// file without its 14-byte file header.
struct KIV_SmallDisplay {
    static constexpr Quillmark::int32 kWidth = 96;
    static constexpr Quillmark::int32 kHeight = 39;
    static constexpr Quillmark::int32 kRowBytes = 12;
    static constexpr Quillmark::int32 kFileHeaderSize = 14;
    static constexpr Quillmark::int32 kPackedSize = 516;
    static constexpr Quillmark::int32 kFileSize = kFileHeaderSize + kPackedSize;
    // Offset of the pixels in the packed bitmap: the info header and the colour table.
    static constexpr Quillmark::int32 kPixelOffset = 48;

    explicit KIV_SmallDisplay(IControlDevice* owner = nullptr);

    Quillmark::uint8* packedBitmap() { return file.data() + kFileHeaderSize; }
    const Quillmark::uint8* packedBitmap() const { return file.data() + kFileHeaderSize; }
    // The next send goes to the unit even when the picture did not change: the unit's
    // display lost it (the unit came back) or all of them are sent anew.
    void forgetSent() { sentPixels.reset(); }

    IControlDevice* device;
    std::array<Quillmark::uint8, kFileSize> file;
    // The picture that the pixel bytes were converted from by sendSmallDisplayPicture, and
    // the count of its drawings then; none after any other conversion. Whoever writes the
    // pixel bytes otherwise sets it to none.
    const Quillmark::UBitmap* shownPicture { nullptr };
    Quillmark::uint32 shownDrawing { 0 };
    // The packed bitmap last sent to the unit and the session it went on; none before the
    // first send and after forgetSent. The unit keeps what it was sent, so the same picture
    // is not sent again.
    struct SentPixels {
        std::array<Quillmark::uint8, kPackedSize> packed;
        Quillmark::uint8 useMonitor;
    };
    std::optional<SentPixels> sentPixels;
};

// Rows top to bottom (exclusive) of a 96 x 39 picture, top row 0; by default all.
struct SmallDisplayRows {
    Quillmark::int32 top { 0 };
    Quillmark::int32 bottom { KIV_SmallDisplay::kHeight };
};

// Fills the display's pixel bytes from the 96 x 39 pixels of the bitmap whose top-left
// pixel is at column left of the top row, the bottom row first, the leftmost pixel in the
// top bit: a pixel is lit when its red, green or blue (without premultiplied alpha) is 128
// or more. The bitmap is only read. Nothing when the bitmap does not hold those pixels.
void convertToMonoBitmap(KIV_SmallDisplay& display, Quillmark::UBitmap& bitmap, Quillmark::int32 left = 0);

// Converts the bitmap's window at column left into the display and, when the display has a
// device, sends the packed bitmap to its unit as the picture of the display with the area
// and element id, unless it is the one last sent on that session. Nothing when the bitmap
// does not hold the window.
void sendSmallDisplayBitmap(KIV_SmallDisplay& display, Quillmark::uint8 areaId, Quillmark::uint8 elementId,
    Quillmark::UBitmap& bitmap, Quillmark::uint8 useMonitor, Quillmark::int32 left = 0);

// Sends the 96 x 39 picture as sendSmallDisplayBitmap does at column 0, its count of
// drawings given: the pixel bytes are converted again only when they do not hold that
// drawing of the picture. changed holds every row that this drawing painted on since the
// one before: when the pixel bytes hold that one, only those rows are converted.
void sendSmallDisplayPicture(KIV_SmallDisplay& display, Quillmark::uint8 areaId, Quillmark::uint8 elementId,
    Quillmark::UBitmap& picture, Quillmark::uint32 drawing, Quillmark::uint8 useMonitor,
    const SmallDisplayRows& changed = {});

// The conversion of sendSmallDisplayPicture alone: a send of the same drawing after it
// converts nothing. Converted just after the drawing, the picture's rows are read while
// they are still in the processor's caches.
void convertSmallDisplayPicture(KIV_SmallDisplay& display, Quillmark::UBitmap& picture, Quillmark::uint32 drawing,
    const SmallDisplayRows& changed = {});
