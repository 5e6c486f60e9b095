/*
 * Turns each derivation request into a key text and runs the work only if the cache has no result
 * for that source and key. The public functions differ in their key and in the callable they pass
 * to derive, which does the lookup, the making and the storing. Every parameter that affects the
 * result has to be in the key, or two different requests would share one bitmap. getTiledSize
 * stands apart and only computes a size.
 */
#include "ui/graphics/caches/DerivedBitmaps.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/ImageFitting.h"
#include "ui/graphics/caches/DerivedBitmapCache.h"
#include "ui/graphics/types/UColor.h"
#include "base/core/string/String.h"

namespace Quillmark {

namespace {

String floatText(double value)
{
    String text;
    text.printFloat(value);
    return text;
}

// The return type matches %lu in the key formats; a plain uint32 would not where long has 64 bits.
unsigned long argbOf(const UColor& color)
{
    return color.getArgb();
}

// The cached bitmap of (source, key), made by make (a new bitmap or null) on a miss.
template<class Make>
OPtr<UBitmap> derive(UBitmap* source, const String& key, Make make)
{
    if (!source)
        return nullptr;
    DerivedBitmapCache* cache = DerivedBitmapCache::getInstance();
    if (!cache)
        return nullptr;
    if (UBitmap* cached = cache->lookup(source, key.narrowText())) {
        // lookup only lends the bitmap, so a reference is added here for adoptRef to hand to the
        // caller.
        cached->addRef();
        return adoptRef(cached);
    }
    OPtr<UBitmap> made = make();
    // When the entry can't be stored, the new bitmap is dropped and the caller gets null, not an
    // uncached result.
    if (!made || !cache->store(source, key.narrowText(), made.get()))
        return nullptr;
    return made;
}

// A copy of the source's underlying bitmap, changed by change; null when there is none.
template<class Change>
OPtr<UBitmap> changedCopy(UBitmap* source, Change change)
{
    UBitmap* underlying = source->getUnderlyingBitmap();
    if (!underlying)
        return nullptr;
    // The change is applied to a copy, since the underlying bitmap belongs to the source and must
    // keep its pixels.
    OPtr<UBitmap> copy = adoptRef(new UBitmap(*underlying));
    if (!copy->isValid())
        return nullptr;
    change(*copy);
    return copy;
}

} // namespace

OPtr<UBitmap> getScaledBitmap(UBitmap* source, const Point& size, int32 scaleMode)
{
    String key;
    // A size of 40 by 20 with mode 1 gives "scale-40-20-1".
    key.printf("scale-%d-%d-%d", size.x, size.y, scaleMode);
    return derive(source, key, [&] { return adoptRef(source->createScaled(size.x, size.y, scaleMode)); });
}

OPtr<UBitmap> getWovenBitmap(UBitmap* source, const Point& size, int32 weaveMode, const Rect& margins)
{
    String key;
    key.printf("weave-%d-%d-%d-%d-%d-%d-%d", size.x, size.y, weaveMode, margins.left, margins.top, margins.right,
        margins.bottom);
    return derive(source, key, [&]() -> OPtr<UBitmap> {
        OPtr<UBitmap> woven = adoptRef(new UBitmap(size, 0));
        if (!woven->isValid())
            return nullptr;
        weaveBitmap(source, woven.get(), weaveMode, margins);
        return woven;
    });
}

OPtr<UBitmap> getDesaturatedBitmap(UBitmap* source, float grayFactor, float alphaFactor)
{
    String key;
    // The temporary texts live until the end of this statement, so their narrowText pointers hold
    // during printf. Factors 0.5 and 1 give "desat-0.5-1.0".
    key.printf("desat-%s-%s", floatText(grayFactor).narrowText(), floatText(alphaFactor).narrowText());
    return derive(source, key, [&]() -> OPtr<UBitmap> {
        OPtr<UBitmap> copy = adoptRef(source->copyRegion(Rect(0, 0, source->getWidth(), source->getHeight())));
        if (copy)
            copy->desaturate(grayFactor, alphaFactor);
        return copy;
    });
}

OPtr<UBitmap> getColorizedBitmap(UBitmap* source, const UColor& color, int32 mode)
{
    String key;
    // Opaque red, 0xFFFF0000, with mode 1 gives "color-4294901760-1"; alpha is part of the number,
    // so it separates entries too.
    key.printf("color-%lu-%d", argbOf(color), mode);
    return derive(source, key, [&] { return changedCopy(source, [&](UBitmap& copy) { copy.colorize(color, mode); }); });
}

OPtr<UBitmap> getTintedBitmap(UBitmap* source, const UColor& color, float factor)
{
    String key;
    key.printf("tint-%lu-%s", argbOf(color), floatText(factor).narrowText());
    return derive(source, key, [&] { return changedCopy(source, [&](UBitmap& copy) { copy.tint(color, factor); }); });
}

OPtr<UBitmap> getAdjustedBitmap(UBitmap* source, int32 hue, int32 saturation, int32 luminance)
{
    String key;
    key.printf("adjust-%d-%d-%d", hue, saturation, luminance);
    return derive(source, key, [&] {
        return changedCopy(source, [&](UBitmap& copy) { copy.adjustHSL(hue, saturation, luminance); });
    });
}

// target is read and then overwritten; with neither bit 0 nor bit 1 set it stays as it is. Flags 5
// (bits 0 and 2) with a 50 by 30 source and a 100 by 200 target use edge 16 and give 112 by 30.
void getTiledSize(int32 flags, const Point& sourceSize, Point& target)
{
    int32 edge = 32;
    if (flags & 4)
        edge = 16;
    else if (flags & 8)
        edge = 32;
    else if (flags & 16)
        edge = 64;
    // Adds a whole edge even to an exact multiple: with edge 32, 100 becomes 128 and 64 becomes
    // 96.
    auto roundUp = [edge](int32 x) { return x - x % edge + edge; };
    bool across = flags & 1;
    bool down = flags & 2;
    if (across && down) {
        target = Point(roundUp(target.x), roundUp(target.y));
    } else if (down) {
        target = Point(sourceSize.x, roundUp(target.y));
    } else if (across) {
        target = Point(roundUp(target.x), sourceSize.y);
    }
}

} // namespace Quillmark
