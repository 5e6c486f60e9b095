#include "ui/views/cursor/PlatformCursor.h"

#include "ui/graphics/UBitmap.h"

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

const IPlatformCursor* shownCursor = nullptr;
int32 shownCount = 0;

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

OPtr<IPlatformCursor> createStandardCursor(int32 kind)
{
    return adoptRef(new PlatformCursor(kind));
}

OPtr<IPlatformCursor> createBitmapCursor(UBitmap* bitmap, const UPoint& hotSpot)
{
    if (!bitmap || bitmap->getWidth() <= 0 || bitmap->getHeight() <= 0)
        return nullptr;
    UPoint size(bitmap->getWidth(), bitmap->getHeight());
    return adoptRef(new PlatformCursor(size, hotSpot, {}, {}));
}

OPtr<IPlatformCursor> createPlaneCursor(const UPoint& size, const uint8* andPlane, const uint8* xorPlane,
    int32 planeBytes, const UPoint& hotSpot)
{
    if (!andPlane || !xorPlane || size.x <= 0 || size.y <= 0)
        return nullptr;
    int64 rowBytes = (int64(size.x) + 15) / 16 * 2;
    if (rowBytes * size.y > planeBytes)
        return nullptr;
    std::vector<uint8> andBits(andPlane, andPlane + planeBytes);
    std::vector<uint8> xorBits(xorPlane, xorPlane + planeBytes);
    return adoptRef(new PlatformCursor(size, hotSpot, std::move(andBits), std::move(xorBits)));
}

} // namespace Quillmark
