/*
 * Draws a colour-set index as a swatch and turns a choice from a popup row back into such an
 * index. The control counts from -1, the default colour, while the row counts from 0, so openPopup
 * adds one on the way in and runPopup and popupAt take one off a chosen entry on the way out. Both
 * static functions build a UColorSetPopupView and leave the run to runView, so they also work
 * without a control of this class. The modifier style bits stop wheel and click before the base
 * class sees them.
 */
#include "ui/controls/colors/UColorSetPopup.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/colors/UColorSet.h"
#include "ui/controls/colors/UColorSetPopupView.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPolygon.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"

#include <algorithm>

namespace Quillmark {

namespace {

// What the control adds to its style: no drop-down button, no background of the display.
constexpr uint32 kPopupStyle = uint32(UOptionMenu::kNoDropDown) | uint32(UTextDisplay::kTransparent);
// The popup opens this far up and left of the anchor.
constexpr int32 kAnchorOffset = 2;
// The marker triangle and its capacity.
constexpr int16 kMarkerCapacity = 48;
constexpr int32 kMarkerWidth = 4;
// The tip lies at (4, 4), with kMarkerWidth used for both coordinates, so it is halfway down only
// while the height is twice the width.
constexpr int32 kMarkerHeight = 8;
constexpr float kLightSwatch = 0.5F;

// Runs view's popup at position; the chosen entry, or -1 when nothing was chosen.
int32 runView(UColorSetPopupView& view, int32 entry, const UPoint& position)
{
    // Set before the popup runs, so that the row first appears with the current entry marked.
    view.setHighlight(-1, entry, true);
    // A second reference keeps the view alive until this function returns, whatever the run
    // releases.
    IPtr<UColorSetPopupView> kept(&view);
    int32 first = -1;
    int32 chosen = -1;
    if (!view.popup(position, first, chosen, 0))
        return -1;
    return chosen;
}

} // namespace

UColorSetPopup::UColorSetPopup(UColorSet* set, const URect& size, uint32 style, UValue* value)
    : UOptionPopup(size, style | kPopupStyle, value, nullptr, -1)
    , m_set(set)
    , m_defaultColor(kGray50)
{
    QM_ASSERT(set, "a colour-set popup needs its set");
}

// The own default colour is reset as well, so a call after setDefaultColor drops that colour, even
// with index -1.
void UColorSetPopup::setDefaultIndex(int32 index)
{
    m_defaultIndex = index;
    m_defaultColor = UColor(kGray50);
}

void UColorSetPopup::setDefaultColor(const UColor& color)
{
    m_defaultIndex = kDefaultEntry;
    m_defaultColor = color;
}

UColor UColorSetPopup::getDefaultColor()
{
    if (m_defaultIndex == kDefaultEntry || !m_set)
        return m_defaultColor;
    // An index outside the set gives opaque white. The result is a copy because getColor answers
    // an object shared by every set.
    return m_set->getColor(m_defaultIndex);
}

bool UColorSetPopup::hasModifier() const
{
    IViewEventController* controller = viewEventController();
    return controller && controller->getModifierState() != 0;
}

int32 UColorSetPopup::handleMessage(FMessage& message)
{
    // The base class never gets this message; 0 reports it as not taken.
    if ((getStyle() & kWheelModifier) && message.isMessage("Wheel") && !hasModifier())
        return 0;
    return UOptionPopup::handleMessage(message);
}

bool UColorSetPopup::onMouseDown(UPoint& p)
{
    if ((getStyle() & kClickModifier) && !hasModifier())
        return false;
    return UOptionPopup::onMouseDown(p);
}

bool UColorSetPopup::draw(const URect&)
{
    uint32 style = getStyle();
    UValue* value = getValueObject();
    // A hidden swatch still answers true, with nothing painted.
    if ((style & kHideDisabled) && !value->isEnabled())
        return true;
    int32 index = value->getValue();
    if (index == kDefaultEntry && (style & kHideDefault))
        return true;
    UColor color = index == kDefaultEntry ? m_defaultColor : UColor(m_set->getColor(index));
    UDrawPort port(this);
    port.setBrush(UBrush(color));
    port.fillRect(URect(0, 0, getWidth(), getHeight()));
    if (style & kMarker) {
        UPolygon marker(kMarkerCapacity);
        for (Graphics::Point point : { Graphics::Point { 0, 0 }, Graphics::Point { kMarkerWidth, kMarkerWidth },
                 Graphics::Point { 0, kMarkerHeight }, Graphics::Point { 0, 0 } })
            marker.addPoint(point);
        // Whole-number centring: in a control of 30 by 20 the triangle moves by (30 - 4) / 2 = 13
        // and (20 - 8) / 2 = 6.
        marker.offset((getWidth() - kMarkerWidth) / 2, (getHeight() - kMarkerHeight) / 2);
        port.setBrush(UBrush(color.isBrighterThan(kLightSwatch) ? kBlack : kWhite));
        port.fillPolygon(marker);
    }
    return true;
}

bool UColorSetPopup::openPopup()
{
    if (getStyle() & kNoPopup)
        return false;
    URect visible;
    getVisibleRect(visible);
    UPoint origin(0, 0);
    clientToScreen(origin);
    // With the origin at (100, 200) and 80 visible pixels the anchor is (180, 200), and runPopup
    // opens at (178, 198).
    UPoint anchor(origin.x + (visible.right - visible.left), origin.y);
    // Value -1 becomes entry 0 and value 3 becomes entry 4. runPopup writes entry back only on a
    // choice, so a cancelled popup neither changes the value nor notifies.
    int32 entry = getValue() + 1;
    if (runPopup(m_set.get(), entry, anchor, getDefaultColor(), this, kCellWidth, visible.bottom - visible.top))
        getValueObject()->setValueNotify(entry, true);
    return true;
}

bool UColorSetPopup::runPopup(UColorSet* set, int32& entry, const UPoint& anchor, const UColor& defaultColor, UControl* owner,
    int32 cellWidth, int32 cellHeight)
{
    cellHeight = popupCellHeight(cellHeight);
    OPtr<UColorSetPopupView> view = adoptRef(new UColorSetPopupView(cellWidth, cellHeight, set, defaultColor, owner, true));
    int32 chosen = runView(*view, entry, UPoint(anchor.x - kAnchorOffset, anchor.y - kAnchorOffset));
    if (chosen < 0)
        return false;
    entry = chosen - 1;
    return true;
}

int32 UColorSetPopup::popupCellHeight(int32 visibleHeight)
{
    // A visible height of 12 gives cells of 20, and 90 gives 60.
    return std::clamp(visibleHeight, kMinCellHeight, kMaxCellHeight);
}

int32 UColorSetPopup::popupAt(UColorSet* set, const UColor& defaultColor, const UPoint& position, UControl* owner,
    int32 entry, int32 cellWidth, int32 cellHeight)
{
    OPtr<UColorSetPopupView> view = adoptRef(new UColorSetPopupView(cellWidth, cellHeight, set, defaultColor, owner, true));
    int32 chosen = runView(*view, entry, position);
    return chosen < 0 ? entry : chosen - 1;
}

} // namespace Quillmark
