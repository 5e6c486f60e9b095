#include "extension/faderunit/core/TextPictureCache.h"

#include "extension/faderunit/core/OLEDPixels.h"

#include "platform/system/Assert.h"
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
    if (!m_hasFont || !m_font.equals(font)) {
        m_kept.clear();
        m_order.clear();
        m_font = font;
        m_hasFont = true;
    }
    writeKey(m_key, text, rect, flags);
    auto found = m_kept.find(m_key);
    if (found == m_kept.end()) {
        if (m_kept.size() >= kCapacity) {
            m_kept.erase(m_order.front());
            m_order.pop_front();
        }
        m_order.push_back(m_key);
        found = m_kept.emplace(m_key, render(text, font, rect, flags)).first;
    }
    return found->second;
}

bool TextPictureCache::copyOnGround(Kept& kept, const Ground& ground)
{
    const Rect& place = kept.place;
    if (!ground.field.rectInside(place))
        return false;
    if (!kept.onGround || kept.groundArgb != ground.argb) {
        kept.onGround = oledLaidOnGround(*kept.inked, ground.argb);
        kept.groundArgb = ground.argb;
    }
    oledCopyPixels(*kept.onGround, Rect(0, 0, place.right - place.left, place.bottom - place.top), ground.picture,
        Point(place.left, place.top));
    return true;
}

Rect TextPictureCache::draw(
    UDrawDevice& port, const String& text, const UFont& font, const Rect& rect, int32 flags, const Ground* ground)
{
    Kept& kept = keptOf(text, font, rect, flags);
    if (!kept.inked)
        return Rect();
    const Rect& place = kept.place;
    if (!ground || !copyOnGround(kept, *ground))
        port.drawBitmap(kept.inked.get(), Rect(0, 0, place.right - place.left, place.bottom - place.top), place, 0);
    return place;
}

bool TextPictureCache::drawOnGround(
    const String& text, const UFont& font, const Rect& rect, int32 flags, const Ground& ground, Rect& inked)
{
    Kept& kept = keptOf(text, font, rect, flags);
    inked = kept.inked ? kept.place : Rect();
    return !kept.inked || copyOnGround(kept, ground);
}

TextPictureCache::Kept TextPictureCache::render(const String& text, const UFont& font, const Rect& rect, int32 flags)
{
    // The scratch is clear outside what the last rendering inked.
    if (!m_scratch) {
        m_scratch = adoptRef(new UBitmap(m_size, 0));
        m_scratch->clearPixels();
    } else {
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
    const Point size(kept.place.right - kept.place.left, kept.place.bottom - kept.place.top);
    // Laid on a clear bitmap, the inked part's pixels stay as they are: copied.
    kept.inked = adoptRef(new UBitmap(size, 0));
    oledCopyPixels(*m_scratch, kept.place, *kept.inked, Point(0, 0));
    return kept;
}

} // namespace JLU
