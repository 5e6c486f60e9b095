#include "ui/views/cursor/PlatformCursor.h"

#include "platform/x11/XConnection.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/types/UColor.h"

#include <iterator>

namespace Quillmark {

namespace {

// The cursor-theme names of the standard kinds, in kind order.
constexpr const char8* kThemeNames[] = {
    "default",
    "crosshair",
    "not-allowed",
    "help",
    "text",
    "ew-resize",
    "ns-resize",
    "nwse-resize",
    "nesw-resize",
    "move",
    "wait",
    "default",
    "pointer",
    "pointer",
};
constexpr int32 kStandardKindCount = int32(std::size(kThemeNames));

// The glyphs of the X cursor font for the standard kinds, in kind order.
constexpr int kFontGlyphs[] = { 68, 34, 24, 92, 152, 108, 116, 14, 12, 52, 150, 68, 60, 58 };
static_assert(std::size(kFontGlyphs) == std::size(kThemeNames));

// A bitmap's pixel shows in its cursor from this alpha on, and in white when it is
// brighter than this (black otherwise).
constexpr uint8 kShownAlpha = 0x80;
constexpr float kLightPixel = 0.5F;

const IPlatformCursor* shownCursor = nullptr;
int32 shownCount = 0;

// The bytes of a plane row: one bit per pixel, padded to 16 bits.
int64 planeRowBytes(int32 width)
{
    return (int64(width) + 15) / 16 * 2;
}

// The bitmap in two colours as AND and XOR planes: the screen stays where a pixel is
// transparent, and an opaque pixel is white where it is light, black where it is dark.
// False when its pixels cannot be read.
bool bitmapPlanes(UBitmap& bitmap, std::vector<uint8>& andPlane, std::vector<uint8>& xorPlane)
{
    BitmapPixelAccess pixels(bitmap.getImage(), 0);
    if (!pixels.isLocked())
        return false;
    auto rowBytes = size_t(planeRowBytes(pixels.width()));
    andPlane.assign(rowBytes * size_t(pixels.height()), 0xFF);
    xorPlane.assign(andPlane.size(), 0);
    for (; uint8* pixel = pixels.pixel(); pixels.advance()) {
        if (pixel[pixels.alpha()] < kShownAlpha)
            continue;
        size_t at = size_t(pixels.y()) * rowBytes + size_t(pixels.x() / 8);
        auto bit = uint8(0x80 >> (pixels.x() % 8));
        andPlane[at] &= uint8(~bit);
        if (UColor(pixels.argb(pixel)).isBrighterThan(kLightPixel))
            xorPlane[at] |= bit;
    }
    return true;
}

int32 standardKind(int32 kind)
{
    if (kind < 0 || kind >= kStandardKindCount || kind == PlatformCursor::kCopy)
        return PlatformCursor::kArrow;
    return kind;
}

} // namespace

PlatformCursor::PlatformCursor(int32 kind)
    : m_kind(standardKind(kind))
{
}

PlatformCursor::PlatformCursor(const UPoint& size, const UPoint& hotSpot, std::vector<uint8> andPlane,
    std::vector<uint8> xorPlane)
    : m_kind(kMadeCursor)
    , m_size(size)
    , m_hotSpot(hotSpot)
    , m_andPlane(std::move(andPlane))
    , m_xorPlane(std::move(xorPlane))
{
}

PlatformCursor::PlatformCursor(const PlatformCursor& other)
    : CmObject(other)
    , m_kind(other.m_kind)
    , m_size(other.m_size)
    , m_hotSpot(other.m_hotSpot)
    , m_andPlane(other.m_andPlane)
    , m_xorPlane(other.m_xorPlane)
{
}

PlatformCursor::~PlatformCursor()
{
    // A closed connection took its cursors with it.
    platform::XConnection* display = platform::XConnection::shared();
    if (m_madeXCursor && display)
        display->freeCursor(m_madeXCursor);
}

tresult PlatformCursor::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPlatformCursor>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

tresult PlatformCursor::show()
{
    shownCursor = this;
    ++shownCount;
    if (platform::XConnection* display = platform::XConnection::shared())
        display->setCursorOnAllWindows(xCursor());
    return kResultOk;
}

const char8* PlatformCursor::getThemeName() const
{
    return m_kind == kMadeCursor ? "" : kThemeNames[m_kind];
}

const IPlatformCursor* PlatformCursor::currentCursor()
{
    return shownCursor;
}

int32 PlatformCursor::showCount()
{
    return shownCount;
}

uint32 PlatformCursor::xCursor()
{
    platform::XConnection* display = platform::XConnection::shared();
    if (m_kind != kMadeCursor)
        return display->fontCursor(kFontGlyphs[m_kind]);
    if (m_madeXCursor)
        return m_madeXCursor;
    // Shown where the AND plane keeps nothing of the screen or the XOR plane inverts it;
    // white where the XOR plane is set.
    std::vector<uint8> mask(m_andPlane.size());
    for (std::size_t i = 0; i < mask.size(); ++i)
        mask[i] = uint8(~m_andPlane[i] | m_xorPlane[i]);
    auto rowBytes = int32(planeRowBytes(m_size.x));
    m_madeXCursor = display->createPlaneCursor(m_size.x, m_size.y, m_hotSpot.x, m_hotSpot.y, m_xorPlane.data(),
        mask.data(), rowBytes);
    return m_madeXCursor;
}

OPtr<IPlatformCursor> createStandardCursor(int32 kind)
{
    return adoptRef(new PlatformCursor(kind));
}

OPtr<IPlatformCursor> createBitmapCursor(UBitmap* bitmap, const UPoint& hotSpot)
{
    if (!bitmap || bitmap->getWidth() <= 0 || bitmap->getHeight() <= 0)
        return nullptr;
    // The bitmap's own pixels in a plain bitmap: a section or a frame of a strip shows part
    // of a larger image.
    UPoint size(bitmap->getWidth(), bitmap->getHeight());
    const OPtr<UBitmap> pixels = adoptRef(bitmap->copyRegion(Rect(0, 0, size.x, size.y)));
    std::vector<uint8> andPlane;
    std::vector<uint8> xorPlane;
    if (!pixels || !bitmapPlanes(*pixels, andPlane, xorPlane))
        return nullptr;
    return adoptRef(new PlatformCursor(size, hotSpot, std::move(andPlane), std::move(xorPlane)));
}

OPtr<IPlatformCursor> createPlaneCursor(const UPoint& size, const uint8* andPlane, const uint8* xorPlane,
    int32 planeBytes, const UPoint& hotSpot)
{
    if (!andPlane || !xorPlane || size.x <= 0 || size.y <= 0)
        return nullptr;
    if (planeRowBytes(size.x) * size.y > planeBytes)
        return nullptr;
    std::vector<uint8> andBits(andPlane, andPlane + planeBytes);
    std::vector<uint8> xorBits(xorPlane, xorPlane + planeBytes);
    return adoptRef(new PlatformCursor(size, hotSpot, std::move(andBits), std::move(xorBits)));
}

} // namespace Quillmark
