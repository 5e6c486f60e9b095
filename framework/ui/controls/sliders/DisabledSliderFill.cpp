/*
 * Lays one shared translucent black fill over a rectangle, creating it on first use and
 * registering it with the singletons.
 */
#include "ui/controls/sliders/DisabledSliderFill.h"

#include "base/core/object/Singletons.h"
#include "ui/graphics/bitmaps/UBitmapFill.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark::DisabledSliderFill {

namespace {

constexpr float kDisabledSliderOpacity = 0.4f;

// Registered with the module's singletons, which release it at exit.
UBitmapFill* g_disabledSliderFill = nullptr;

UBitmapFill* disabledSliderFill(const URect& rect)
{
    // After the singletons have ended no new fill is created, so the result can be null and
    // drawOver tests it.
    if (g_disabledSliderFill || Singletons::isTerminated())
        return g_disabledSliderFill;
    g_disabledSliderFill = new UBitmapFill(width(rect), height(rect), UColor(kBlack), kDisabledSliderOpacity);
    Singletons::registerInstance(g_disabledSliderFill);
    return g_disabledSliderFill;
}

} // namespace

void drawOver(UDrawPort& port, const URect& rect)
{
    // Tested before the fill is made, so an empty first rectangle can't fix its size.
    if (rect.isEmpty())
        return;
    if (UBitmapFill* fill = disabledSliderFill(rect))
        fill->drawOver(port, rect);
}

} // namespace Quillmark::DisabledSliderFill
