/*
 * Describes a font by face name, size, style, mode and colour, and resolves it to a back-end face
 * on first use. getFontFace asks the shared face cache and keeps the answer; the setters drop it
 * when a value really changes, so the next measuring call resolves again. The selecting methods go
 * the other way: they obtain a face first and take name, size and style from it. Measuring falls
 * back to estimates when no face can be had.
 */
#include "ui/graphics/text/UFont.h"

#include "base/core/geometry/Rect.h"
#include "base/core/runtime/Assert.h"
#include "ui/graphics/interfaces/IFontCollection.h"
#include "ui/graphics/interfaces/IFontFace.h"
#include "ui/graphics/interfaces/IFontFamily.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "ui/graphics/text/UFontFaceCache.h"

namespace Quillmark {

QM_REGISTER_CLASS(UFont, &CmObject::metaClassRecord);

namespace {

struct StandardFace {
    const char16* name;
    const char16* portableName;
};

// Indexed by StandardFont, so the rows must keep the order of that enum. A value added there
// without a row here would leave null names.
constexpr StandardFace kStandardFaces[kStandardFontCount] = {
    { u"System", u"System" },
    { u"Arial", u"Geneva" },
    { u"Microsoft Sans Serif", u"Helvetica" },
    { u"Courier New", u"Courier" },
    { u"Times New Roman", u"Times" },
    { u"Wingdings", u"Symbol" },
};

bool isStandardIndex(int32 index)
{
    return index >= 0 && index < kStandardFontCount;
}

const char16* standardFaceOrSans(int32 index)
{
    // An index out of range, such as 9, gives "Arial".
    return kStandardFaces[isStandardIndex(index) ? index : kSansFont].name;
}

// Counts UTF-16 units, so a character outside the basic plane counts as two. The text must not be
// null.
int32 textUnits(const char16* text)
{
    int32 count = 0;
    while (text[count])
        ++count;
    return count;
}

UColor colorOfOpacity(float opacity)
{
    UColor color;
    // Full opacity keeps the default colour as it is. Otherwise the opacity is scaled to 16 bits
    // and cut: 0.5 gives 32767.
    if (opacity != 1.0f)
        color.set(color.getRed(), color.getGreen(), color.getBlue(), static_cast<uint16>(static_cast<int32>(opacity * 65535)));
    return color;
}

} // namespace

UFont::UFont() = default;

UFont::UFont(StandardFont index, int32 size, uint16 style, uint16 mode, float opacity)
    : UFont(standardFaceOrSans(index), size, style, mode, opacity)
{
}

UFont::UFont(const char16* faceName, int32 size, uint16 style, uint16 mode, float opacity)
    : m_size(size)
    , m_style(style)
    , m_mode(mode)
    , m_color(colorOfOpacity(opacity))
    , m_faceName(faceName)
{
}

// Takes everything but the size from font. The resolved face is not carried over, since it belongs
// to the old size; getFontFace looks up a new one. A null font gives the System face with default
// style, mode and colour.
UFont::UFont(const UFont* font, int32 size)
    : m_size(size)
    , m_faceName(kStandardFaces[kSystemFont].name)
{
    if (!font)
        return;
    m_style = font->m_style;
    m_mode = font->m_mode;
    m_color = font->m_color;
    m_faceName = font->m_faceName;
}

UFont::~UFont() = default;

void UFont::setSize(int32 size)
{
    // An unchanged value keeps the resolved face and saves a lookup; the same holds for the style
    // and the face name.
    if (size == m_size)
        return;
    m_size = size;
    dropFace();
}

void UFont::setStyle(uint16 style)
{
    if (style == m_style)
        return;
    m_style = style;
    dropFace();
}

void UFont::setFace(const char16* faceName)
{
    String name(faceName);
    if (name.compare(m_faceName, ConstString::kCaseSensitive) == 0)
        return;
    m_faceName = name;
    dropFace();
}

void UFont::setStandardFace(int32 index)
{
    setFace(standardFaceOrSans(index));
}

Graphics::IFontFace* UFont::getFontFace()
{
    if (m_face)
        return m_face.get();
    // A failed lookup is not remembered, so each later call asks the cache again.
    if (UFontFaceCache* cache = UFontFaceCache::instance())
        m_face = cache->get(m_faceName, m_size, m_style);
    return m_face.get();
}

bool UFont::selectFace(const char16* faceName, int32 size, uint16 style)
{
    UFontFaceCache* cache = UFontFaceCache::instance();
    Graphics::IFontFace* face = cache ? cache->get(String(faceName), size, style) : nullptr;
    // On failure the font keeps its former face and attributes.
    if (!face)
        return false;
    setFontFace(face);
    return true;
}

void UFont::setFontFace(Graphics::IFontFace* face)
{
    QM_ASSERT(face);
    m_face = face;
    Graphics::IFontFamily* family = face->getFamily();
    // The attributes are read back from the face, so they describe what was found, which may
    // differ from what was asked for. They are assigned directly because the setters would drop
    // the face just stored. A face without a family leaves an empty name.
    m_faceName.assign(family ? family->getName() : u"");
    m_size = static_cast<int32>(face->getSize());
    // Only the two lowest style bits are kept.
    m_style = static_cast<uint16>(face->getStyle() & 3);
}

bool UFont::selectFaceByIndex(int32 familyIndex, int32 size, uint16 style)
{
    // Each step gives null when the one before it did, so the single check on face covers a
    // negative index and every failed lookup.
    Graphics::IFontCollection* collection = familyIndex >= 0 ? Graphics::getGraphicsFontCollection() : nullptr;
    Graphics::IFontFamily* family = collection ? collection->getFamily(familyIndex) : nullptr;
    UFontFaceCache* cache = UFontFaceCache::instance();
    Graphics::IFontFace* face = family && cache ? cache->getForFamily(family, size, style) : nullptr;
    if (!face)
        return false;
    setFontFace(face);
    return true;
}

int32 UFont::findFamilyIndex(const char16* name)
{
    Graphics::IFontCollection* collection = Graphics::getGraphicsFontCollection();
    if (!collection || !name)
        return -1;
    String wanted(name);
    for (int32 index = 0; index < collection->countFamilies(); ++index) {
        Graphics::IFontFamily* family = collection->getFamily(index);
        // Family names must match in case, unlike the portable names in findPortableFaceIndex.
        if (family && wanted.compare(String(family->getName()), ConstString::kCaseSensitive) == 0)
            return index;
    }
    return -1;
}

int32 UFont::findPortableFaceIndex(const char16* name)
{
    if (!name)
        return -1;
    String wanted(name);
    for (int32 index = 0; index < kStandardFontCount; ++index) {
        if (wanted.compare(String(kStandardFaces[index].portableName), ConstString::kIgnoreCase) == 0)
            return index;
    }
    return -1;
}

const char16* UFont::getStandardFaceName(int32 index)
{
    return isStandardIndex(index) ? kStandardFaces[index].name : nullptr;
}

const char16* UFont::getPortableFaceName(int32 index)
{
    return isStandardIndex(index) ? kStandardFaces[index].portableName : nullptr;
}

bool UFont::equals(const UFont& other) const
{
    // The resolved face is left out: two fonts with the same attributes are equal even if only one
    // has been used.
    return m_faceName.compare(other.m_faceName, ConstString::kCaseSensitive) == 0 && m_mode == other.m_mode && m_size == other.m_size
        && m_style == other.m_style && m_color.equals(other.m_color);
}

int32 UFont::fallbackWidth(const char16* text) const
{
    // An estimate of one full font size per unit: 5 units at size 12 give 60.
    return textUnits(text) * m_size;
}

int32 UFont::getStringWidth(const char16* text)
{
    if (!text)
        return 0;
    Graphics::IFontFace* face = getFontFace();
    double width = 0;
    if (!face || face->measureString(text, width) != kResultOk)
        return fallbackWidth(text);
    return UFontMetrics::wholePixels(width);
}

void UFont::getStringExtent(const char16* text, Rect& extent)
{
    Graphics::IFontFace* face = getFontFace();
    Graphics::FontMetrics metrics;
    int32 height = 10;
    // Ascent and descent are made whole separately and then added, as in getFontMetrics, so both
    // methods agree on the height. Without metrics the height stays 10.
    if (face && face->getMetrics(metrics) == kResultOk)
        height = UFontMetrics::wholePixels(metrics.ascent) + UFontMetrics::wholePixels(metrics.descent);
    extent = Rect(0, 0, getStringWidth(text), height);
}

void UFont::getFontMetrics(UFontMetrics& metrics)
{
    Graphics::IFontFace* face = getFontFace();
    if (!face) {
        // Without a face the caller's metrics are reset to their defaults; when the face cannot
        // supply its metrics they are left untouched.
        metrics = UFontMetrics();
        return;
    }
    Graphics::FontMetrics faceMetrics;
    if (face->getMetrics(faceMetrics) != kResultOk)
        return;
    metrics.ascent = UFontMetrics::wholePixels(faceMetrics.ascent);
    metrics.descent = UFontMetrics::wholePixels(faceMetrics.descent);
    metrics.leading = UFontMetrics::wholePixels(faceMetrics.lineSpacing);
    metrics.height = metrics.ascent + metrics.descent;
}

} // namespace Quillmark
