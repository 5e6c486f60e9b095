/*
 * Draws repeated texts from kept pixels instead of rendering them each time. Both draw and
 * drawOnGround look the text up through keptOf, which renders it into the scratch picture on a
 * miss. The pixels then go straight into the picture over a known ground colour, or, in draw,
 * through the port as a bitmap. Each of these two forms is made at its first use and stays with
 * the kept text.
 */
#include "extension/faderunit/core/TextPictureCache.h"

#include "extension/faderunit/core/OLEDPixels.h"

#include "platform/system/Assert.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/devices/UOffscreen.h"

#include <utility>

using namespace Quillmark;

namespace JLU {

TextPictureCache::TextPictureCache(const Point& size)
    : m_size(size)
{
    QM_ASSERT(size.x > 0 && size.y > 0, "a text picture cache needs a picture size");
}

TextPictureCache::~TextPictureCache() = default;

void TextPictureCache::writeKey(std::u16string& key, const String& text, const Rect& rect, int32 flags)
{
    // The place and the form first, as units of their own, then the text.
    key.clear();
    // Each field takes two units, low half first: 70000 gives 0x1170 and 1, and -1 gives 0xFFFF
    // twice. The ten units are a fixed length, so the text after them cannot be mistaken for part
    // of a number.
    for (const int32 field : { rect.left, rect.top, rect.right, rect.bottom, flags }) {
        key.push_back(char16_t(uint32(field) & 0xFFFF));
        key.push_back(char16_t(uint32(field) >> 16));
    }
    if (const char16* units = text.wideText())
        key.append(reinterpret_cast<const char16_t*>(units));
}

TextPictureCache::Kept& TextPictureCache::keptOf(
    const String& text, const UFont& font, const Rect& rect, int32 flags)
{
    // The font is not part of the key, so pixels of another font would be found under the same key
    // if they stayed. The map and the order must be emptied together.
    if (!m_hasFont || !m_font.equals(font)) {
        m_kept.clear();
        m_order.clear();
        m_font = font;
        m_hasFont = true;
    }
    writeKey(m_key, text, rect, flags);
    auto found = m_kept.find(m_key);
    if (found == m_kept.end()) {
        // The front of the order is the oldest key, and a lookup that finds its text does not move
        // it. The map and the order hold the same keys, which the eviction relies on.
        if (m_kept.size() >= kCapacity) {
            m_kept.erase(m_order.front());
            m_order.pop_front();
        }
        m_order.push_back(m_key);
        // A text without ink is kept too, so it is not rendered again. The reference answered
        // holds only until a later lookup evicts the text or changes the font.
        found = m_kept.emplace(m_key, render(text, font, rect, flags)).first;
    }
    return found->second;
}

bool TextPictureCache::copyOnGround(Kept& kept, const Ground& ground)
{
    if (!ground.field.rectInside(kept.place))
        return false;
    BitmapPixelAccess access(ground.picture.getImage(), Graphics::kLockWrite | Graphics::kLockPremultiplied);
    // The pixels laid over one colour are wrong for another, so a new argb lays them again and
    // replaces the old ones.
    if (kept.onGround.empty() || kept.groundArgb != ground.argb) {
        oledLayOnGround(kept.inked, access, ground.argb, kept.onGround);
        kept.groundArgb = ground.argb;
    }
    oledWritePixels(kept.onGround, kept.width(), access, Point(kept.place.left, kept.place.top));
    return true;
}

UBitmap& TextPictureCache::bitmapOf(Kept& kept)
{
    if (!kept.bitmap) {
        kept.bitmap = adoptRef(new UBitmap(Point(kept.width(), kept.place.bottom - kept.place.top), 0));
        BitmapPixelAccess access(kept.bitmap->getImage(), Graphics::kLockWrite | Graphics::kLockPremultiplied);
        oledWritePixels(kept.inked, kept.width(), access, Point(0, 0));
    }
    return *kept.bitmap;
}

Rect TextPictureCache::draw(
    UDrawDevice& port, const String& text, const UFont& font, const Rect& rect, int32 flags, const Ground* ground)
{
    Kept& kept = keptOf(text, font, rect, flags);
    if (kept.inked.empty())
        return Rect();
    const Rect& place = kept.place;
    if (!ground || !copyOnGround(kept, *ground))
        port.drawBitmap(&bitmapOf(kept), Rect(0, 0, kept.width(), place.bottom - place.top), place, 0);
    return place;
}

bool TextPictureCache::drawOnGround(
    const String& text, const UFont& font, const Rect& rect, int32 flags, const Ground& ground, Rect& inked)
{
    Kept& kept = keptOf(text, font, rect, flags);
    inked = kept.inked.empty() ? Rect() : kept.place;
    // On false, inked still names the text's place although nothing was drawn there.
    return kept.inked.empty() || copyOnGround(kept, ground);
}

TextPictureCache::Kept TextPictureCache::render(const String& text, const UFont& font, const Rect& rect, int32 flags)
{
    // The scratch is clear outside what the last rendering inked.
    if (!m_scratch) {
        m_scratch = adoptRef(new UBitmap(m_size, 0));
        m_scratch->clearPixels();
    } else {
        // Clearing just the last inked part is enough, as the rest was never touched; this relies
        // on m_scratchInked being set after each rendering, an empty one included.
        oledFillPixels(*m_scratch, m_scratchInked, 0);
    }
    {
        UOffscreen port(m_scratch.get());
        port.setFont(font);
        port.drawString(text.wideText(), rect, flags, 0);
    }
    Kept kept;
    kept.place = oledInkedArea(*m_scratch);
    m_scratchInked = kept.place;
    if (kept.place.isEmpty())
        return kept;
    // Laid on a clear bitmap, the inked part's pixels stay as they are: copied.
    oledReadPixels(BitmapPixelAccess(m_scratch->getImage(), Graphics::kLockPremultiplied), kept.place, kept.inked);
    return kept;
}

} // namespace JLU
