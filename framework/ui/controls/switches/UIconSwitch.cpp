#include "ui/controls/switches/UIconSwitch.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/caches/DerivedBitmapCache.h"
#include "ui/graphics/caches/DerivedBitmaps.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

namespace {

// The greyed copy of an icon, made once into slot.
UBitmap* inactiveCopy(IPtr<UBitmap>& slot, UBitmap* icon)
{
    if (!slot && icon)
        slot = getDesaturatedBitmap(icon, 0.5f, 0.5f);
    return slot.get();
}

} // namespace

UIconSwitch::UIconSwitch(const URect& size, UBitmap* image, UBitmap* icon, int32 style)
    : UIconSwitch(size, image, icon, nullptr, style, nullptr)
{
}

UIconSwitch::UIconSwitch(const URect& size, UBitmap* image, UBitmap* icon, UBitmap* icon2, int32 style, UValue* value)
    : USwitch(size, value, image, style)
    , m_icon(icon)
    , m_icon2(icon2)
{
}

UIconSwitch::~UIconSwitch()
{
    dropInactiveIcons();
}

void UIconSwitch::dropInactiveIcons()
{
    DerivedBitmapCache::releaseEntry(m_inactiveIcon);
    DerivedBitmapCache::releaseEntry(m_inactiveIcon2);
}

void UIconSwitch::replaceIcon(IPtr<UBitmap>& slot, UBitmap* icon)
{
    dropInactiveIcons();
    slot = icon;
    if (getWindow() && isShown())
        invalidateAll();
}

void UIconSwitch::setIcon(UBitmap* icon)
{
    replaceIcon(m_icon, icon);
}

void UIconSwitch::setIcon2(UBitmap* icon)
{
    replaceIcon(m_icon2, icon);
}

UBitmap* UIconSwitch::shownIcon()
{
    bool enabled = isValueEnabled();
    if (m_icon2 && getValue() != 0)
        return enabled ? m_icon2.get() : inactiveCopy(m_inactiveIcon2, m_icon2.get());
    return enabled ? m_icon.get() : inactiveCopy(m_inactiveIcon, m_icon.get());
}

bool UIconSwitch::draw(const URect& update)
{
    {
        UDrawPort port(this);
        drawFrame(&port, kDrawNormal);
        if (UBitmap* icon = shownIcon()) {
            Rect box(0, 0, icon->getWidth(), icon->getHeight());
            box.center(Rect(0, 0, getWidth(), getHeight()));
            port.drawBitmapAt(icon, Point(box.left + m_iconOffset.x, box.top + m_iconOffset.y), 0);
        }
    }
    return UView::draw(update);
}

} // namespace Quillmark
