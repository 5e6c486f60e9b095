/*
 * Adjusts the base scheme by redirecting indexes: the colour getters pass theirs through
 * frameIndex, whose result depends on a flag that is set only around the drawing of a sunken
 * frame. The platform controls and the scheme registry are process-wide hooks, which have to be
 * installed before the scheme that needs them is built or asked for a control.
 */
#include "ui/views/scheme/USystemScheme.h"

#include "base/core/runtime/Assert.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

namespace {

USystemScheme::NamedSchemeRegistry namedSchemeRegistry = nullptr;
UScheme::ControlCreator platformCheckBox = nullptr;
UScheme::ControlCreator platformRadioButton = nullptr;

} // namespace

USystemScheme::USystemScheme()
{
    if (namedSchemeRegistry)
        namedSchemeRegistry(kName, this);
}

USystemScheme::USystemScheme(const USystemScheme& other)
    : UScheme(other)
    , m_frameDrawing(other.m_frameDrawing)
{
}

const UColor& USystemScheme::getColor(int32 index)
{
    return UScheme::getColor(frameIndex(index));
}

const UBrush& USystemScheme::getBrush(int32 index)
{
    return UScheme::getBrush(frameIndex(index));
}

const UPen& USystemScheme::getPen(int32 index)
{
    return UScheme::getPen(frameIndex(index));
}

const UFont& USystemScheme::getFont(int32 index)
{
    if (index == kDataFont || index == kSmallDataFont)
        return UScheme::getFont(kMessageFont);
    return UScheme::getFont(index);
}

OPtr<UView> USystemScheme::createControl(int32 kind, const URect& rect, int32 style, UValue* value, const char16* title)
{
    // With no creator installed the result is null and the base scheme's control is not used
    // instead. The caller's style is not passed on.
    if (kind == kCheckBox)
        return platformCheckBox ? platformCheckBox(rect, 0, value, title) : OPtr<UView>();
    if (kind == kRadioButton)
        return platformRadioButton ? platformRadioButton(rect, 0, value, title) : OPtr<UView>();
    return UScheme::createControl(kind, rect, style, value, title);
}

void USystemScheme::drawSunkenFrame(UDrawPort& port, const URect& rect, bool cornerNotch)
{
    // The base drawer fetches its pens through the virtual getPen, so the flag must be up for the
    // whole call and down again before other drawing.
    m_frameDrawing = true;
    UScheme::drawSunkenFrame(port, rect, cornerNotch);
    m_frameDrawing = false;
}

void USystemScheme::setPlatformControlCreator(int32 kind, ControlCreator creator)
{
    QM_ASSERT(kind == kCheckBox || kind == kRadioButton);
    if (kind == kCheckBox)
        platformCheckBox = creator;
    else if (kind == kRadioButton)
        platformRadioButton = creator;
}

void USystemScheme::setNamedSchemeRegistry(NamedSchemeRegistry registry)
{
    namedSchemeRegistry = registry;
}

} // namespace Quillmark
