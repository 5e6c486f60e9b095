/*
 * Holds one derivation's parameters and its current result, and picks the function that makes it
 * by kind. getBitmap gives the old result back through the shared cache before it asks make for
 * another, and the destructor gives back the last one.
 */
#include "ui/graphics/caches/DerivedBitmap.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/caches/DerivedBitmapCache.h"
#include "ui/graphics/caches/DerivedBitmaps.h"

namespace Quillmark {

DerivedBitmap::DerivedBitmap(UBitmap* source, int32 kind)
    : width(source ? source->getWidth() : 0)
    , height(source ? source->getHeight() : 0)
    , m_source(source)
    , m_kind(kind)
{
}

DerivedBitmap::~DerivedBitmap()
{
    DerivedBitmapCache::releaseEntry(m_result);
}

UBitmap* DerivedBitmap::getBitmap()
{
    if (made) {
        if (m_result)
            return m_result.get();
        // Reached when made is set but there is no result, as after a make that answered null; a
        // source of another size falls through to a new attempt.
        if (m_source && m_source->getWidth() == width && m_source->getHeight() == height)
            return m_source.get();
    }
    // Must come before make. If this was the last holder besides the cache, the old entry goes
    // too, so even unchanged parameters derive the bitmap afresh.
    DerivedBitmapCache::releaseEntry(m_result);
    made = true;
    m_result = make();
    return m_result.get();
}

OPtr<UBitmap> DerivedBitmap::make()
{
    UBitmap* source = m_source.get();
    switch (m_kind) {
    case kScale:
        return getScaledBitmap(source, Point(width, height), scaleMode);
    case kWeave:
        return getWovenBitmap(source, Point(width, height), weaveMode, Rect(left, top, right, bottom));
    case kDesaturate:
        return getDesaturatedBitmap(source, grayFactor, alphaFactor);
    case kColorize:
        return getColorizedBitmap(source, colorizeColor, colorizeMode);
    case kTint:
        return getTintedBitmap(source, tintColor, tintFactor);
    case kAdjust:
        return getAdjustedBitmap(source, hue, saturation, luminance);
    default:
        return nullptr;
    }
}

void DerivedBitmap::setSource(UBitmap* source)
{
    if (source == m_source.get())
        return;
    m_source = source;
    DerivedBitmapCache::releaseEntry(m_result);
}

} // namespace Quillmark
