#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quillmark {
class UDrawDevice;
}

namespace JLU {

// The texts a display picture draws again and again (a value's text while its fader moves),
// each rendered once and kept: drawing a kept text copies its inked pixels to where the
// port's drawString would have put them, the same pixels on the same place. A text is
// rendered as the port's drawString renders it, into a clear picture of the size the
// cache was made for, so that a text that leaves its rectangle is kept as far as it shows.
// At most kCapacity texts are kept; a new one then replaces the one kept longest. A draw in
// another font forgets every kept text. Main thread only.
class TextPictureCache {
public:
    static constexpr size_t kCapacity = 256;

    // The pictures drawn into are size large.
    explicit TextPictureCache(const Quillmark::Point& size);
    ~TextPictureCache();
    TextPictureCache(const TextPictureCache&) = delete;
    TextPictureCache& operator=(const TextPictureCache&) = delete;

    // The picture that the port draws on, filled inside the field with the opaque colour
    // argb (premultiplied, as UColor::toArgb gives it) and not drawn on there yet.
    struct Ground {
        Quillmark::UBitmap& picture;
        Quillmark::uint32 argb;
        Quillmark::Rect field;
    };

    // What port.drawString(text, rect, flags) in font draws; answers the part of the
    // picture it drew on (its inked part), empty when nothing. With a ground that holds the
    // inked part in its field, the text's rendition over the ground colour is copied into the
    // picture's pixels instead (the same pixels, without blending); it is kept beside the
    // text, for one ground colour at a time.
    Quillmark::Rect draw(Quillmark::UDrawDevice& port, const Quillmark::String& text, const Quillmark::UFont& font,
        const Quillmark::Rect& rect, Quillmark::int32 flags, const Ground* ground = nullptr);

    // What draw with the ground does when the text's inked part lies in the ground's field,
    // without a port: true, with inked set to that part (empty when nothing). False
    // otherwise, with nothing drawn.
    bool drawOnGround(const Quillmark::String& text, const Quillmark::UFont& font, const Quillmark::Rect& rect,
        Quillmark::int32 flags, const Ground& ground, Quillmark::Rect& inked);

    size_t keptCount() const { return m_kept.size(); }

private:
    // The inked part of a rendered text: its place in the picture and its pixels (see
    // OLEDPixels.h), none when no pixel is inked. Kept apart from bitmaps, which cost far more
    // to make, as most kept texts are only ever copied over the ground.
    struct Kept {
        Quillmark::Rect place;
        std::vector<Quillmark::uint32> inked;
        // The inked part laid over the opaque colour groundArgb, made at its first use.
        std::vector<Quillmark::uint32> onGround;
        Quillmark::uint32 groundArgb { 0 };
        // The inked part as a bitmap for a port to draw, made at its first such draw.
        Quillmark::OPtr<Quillmark::UBitmap> bitmap;

        Quillmark::int32 width() const { return place.right - place.left; }
    };

    // The text rendered and its inked part cut out.
    Kept render(const Quillmark::String& text, const Quillmark::UFont& font, const Quillmark::Rect& rect,
        Quillmark::int32 flags);
    // The kept text, rendered first when it is not kept.
    Kept& keptOf(const Quillmark::String& text, const Quillmark::UFont& font, const Quillmark::Rect& rect,
        Quillmark::int32 flags);
    // The kept text's rendition over the ground copied into its picture, when its inked part
    // lies in the ground's field; the kept text has pixels.
    static bool copyOnGround(Kept& kept, const Ground& ground);
    // The kept text's pixels as a bitmap; the kept text has pixels.
    static Quillmark::UBitmap& bitmapOf(Kept& kept);
    // The key of the text drawn in the rectangle in the form, written into key.
    static void writeKey(std::u16string& key, const Quillmark::String& text, const Quillmark::Rect& rect,
        Quillmark::int32 flags);

    Quillmark::Point m_size;
    Quillmark::UFont m_font;
    bool m_hasFont { false };
    // Cleared before each rendering, where the last one inked it (m_scratchInked).
    Quillmark::OPtr<Quillmark::UBitmap> m_scratch;
    Quillmark::Rect m_scratchInked;
    std::unordered_map<std::u16string, Kept> m_kept;
    // The keys, the longest kept first.
    std::deque<std::u16string> m_order;
    // The key of the last lookup: written again for each, so that a lookup keeps its storage.
    std::u16string m_key;
};

} // namespace JLU
