/*
 * Draws a round box in layers: a filled disc, a full outline, a second outline clipped to the
 * lower right, and the dot while on. Colours come from the scheme; without one nothing is drawn.
 */
#include "ui/controls/checkboxes/UCustomRadioButton.h"

#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

constexpr float kFullCircle = 360.0f;
constexpr int32 kRimOffset = 3;
constexpr int32 kDotInset = 4;

// A smooth pen of the scheme colour.
UPen smoothPen(UScheme& scheme, int32 index)
{
    return UPen(scheme.getColor(index), 1, true);
}

} // namespace

UCustomRadioButton::UCustomRadioButton(const URect& rect, UValue* value, const char16* title)
    : UCheckBoxBase(rect, value, title)
{
    // With this flag the base class ignores a click or the space bar while the button is on.
    setCheckFlags(kRadio, true);
    autoSize(0, 0);
}

void UCustomRadioButton::drawBox(UDrawPort& port)
{
    UScheme* scheme = getScheme();
    if (!scheme)
        return;
    URect box = squareBox();
    bool pressed = hasFlags(kPressed);
    bool plain = isValueEnabled() && !pressed;
    port.setBrush(scheme->getBrush(plain ? UScheme::kDataFieldBack : UScheme::kPanelBack));
    port.fillArc(box, 0, kFullCircle);
    port.setPen(smoothPen(*scheme, UScheme::kFrameBottom));
    port.drawArc(box, 0, kFullCircle);
    // The rim: the lower right part of a second outline.
    Rect clip;
    port.getClipRect(clip);
    // Moving the clip by 3 turns a box of 0 to 13 into 3 to 16, so the upper left of the first
    // outline keeps its colour.
    port.setClipRect(Rect(box.left + kRimOffset, box.top + kRimOffset, box.right + kRimOffset, box.bottom + kRimOffset));
    port.setPen(smoothPen(*scheme, UScheme::kFrameTop));
    port.drawArc(box, 0, kFullCircle);
    // The base class draws the title on this same port from 18 on, which the rim's clip, ending at
    // 16, would cut off.
    port.setClipRect(clip);
    if (!isOn())
        return;
    // Across a box of 0 to 13 the dot runs from 4 to 9.
    URect dot(box.left + kDotInset, box.top + kDotInset, box.right - kDotInset, box.bottom - kDotInset);
    port.setBrush(scheme->getBrush(pressed ? UScheme::kDataFieldBack : UScheme::kDataFieldFore));
    port.fillArc(dot, 0, kFullCircle);
    port.setPen(smoothPen(*scheme, UScheme::kFrameBottom));
    port.drawArc(dot, 0, kFullCircle);
}

} // namespace Quillmark
