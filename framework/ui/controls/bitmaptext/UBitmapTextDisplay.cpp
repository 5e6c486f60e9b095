/*
 * Draws a value's text with a shared bitmap font and can size the view to that text. A draw runs
 * from draw through the port overload of drawText to the device overload, which collects the text,
 * fills behind it, adds units, shortens and capitalises, then hands the result to the font. New
 * text and alignment go to the base class first and then, with kSizeDisplay, through autoSize,
 * which measures with the same font.
 */
#include "ui/controls/bitmaptext/UBitmapTextDisplay.h"

#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/graphics/text/UBitmapFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

UBitmapTextDisplay::UBitmapTextDisplay(const URect& frame, uint32 style, UValue* value, UBitmapFont* font,
    const char16* title, int32 textWidth)
    : UTextDisplay(frame, style, value, title, textWidth)
    , m_font(font)
{
    // The cast is unchecked: it relies on the base class holding a UStringValue of its own when it
    // was given no value.
    if (!value)
        static_cast<UStringValue*>(getValueObject())->setString(title);
    updateClientRect();
}

UBitmapTextDisplay::~UBitmapTextDisplay() = default;

void UBitmapTextDisplay::setBitmapFont(UBitmapFont* font)
{
    if (m_font == font)
        return;
    m_font = font;
    changed(UValue::kChanged);
}

void UBitmapTextDisplay::setText(const char16* text)
{
    UTextDisplay::setText(text);
    if (hasStyle(kSizeDisplay))
        autoSize(0, 0);
}

void UBitmapTextDisplay::setJustification(int32 flags)
{
    UTextDisplay::setJustification(flags);
    if (hasStyle(kSizeDisplay))
        autoSize(0, 0);
}

void UBitmapTextDisplay::updateClientRect()
{
    const Rect& frame = getFrame();
    setClientRectValue(Rect(0, 0, frame.right - frame.left, frame.bottom - frame.top));
}

// Drawing

bool UBitmapTextDisplay::draw(const URect& update)
{
    {
        // The inner block destroys the port before UControl::draw runs.
        UDrawPort port(this);
        drawText(port, URect(0, 0, getWidth(), getHeight()));
    }
    return UControl::draw(update);
}

bool UBitmapTextDisplay::drawBackground(const URect&) { return true; }

// Without the cast the call would pick this overload again and never end.
void UBitmapTextDisplay::drawText(UDrawPort& port, const URect& rect) { drawText(static_cast<UDrawDevice&>(port), rect); }

void UBitmapTextDisplay::drawText(UDrawDevice& device, const Rect& rect)
{
    String text;
    getText(text);
    if (getColorValue()) {
        device.setBrush(UBrush(getBackgroundColor()));
        device.fillRect(rect);
    }
    if ((isValueEnabled() || !hasStyle(kHideInactive)) && !getUnits().isEmpty()) {
        text.append(u" ");
        text.append(getUnits());
    }
    text.toWideString();
    if (hasStyle(kFitString)) {
        // Only the left margin is taken off: a rect from 0 to 100 leaves 96 pixels. Units are
        // already part of the text, so they count.
        Rect room(rect.left + kTextMargin, rect.top, rect.right, rect.bottom);
        fitText(text, room);
    }
    // Still needed after fitText, which puts capitals only into a text it has shortened.
    if (hasStyle(kAllCaps))
        text.toUpper();
    if (m_font)
        m_font->drawString(text.wideText(), device, rect, getJustification(), kTextMargin, 0);
}

bool UBitmapTextDisplay::fitText(String& text, const Rect& rect)
{
    text.toWideString();
    const std::u16string wide(text.wideText() ? text.wideText() : u"");
    const int32 length = int32(wide.size());
    if (length < kShortestFitted)
        return false;
    String measured(wide.c_str());
    if (hasStyle(kAllCaps))
        measured.toUpper();
    const std::u16string working(measured.wideText());
    const int32 width = rect.right - rect.left;
    if (!m_font || m_font->getStringWidth(working.c_str()) <= width)
        return true;
    const int32 half = length / 2;
    // Each round drops one more character on both sides of the middle. With 10 characters, half is
    // 5: the first try keeps 3 in front and 3 behind, the next 2 and 2, and the last is the bare
    // dots.
    for (int32 k = 0; half - 2 - k >= 0 && half + 2 + k <= length; ++k) {
        const std::u16string candidate
            = working.substr(0, size_t(half - 2 - k)) + u"..." + working.substr(size_t(half + 2 + k));
        if (m_font->getStringWidth(candidate.c_str()) < width) {
            text = String(candidate.c_str());
            return true;
        }
    }
    return true;
}

// Geometry

bool UBitmapTextDisplay::autoSize(int32 extraWidth, int32 extraHeight)
{
    if (!m_font)
        return false;
    String text;
    getText(text);
    text.toWideString();
    Rect rect = getFrame();
    const int32 flags = getJustification();
    if (flags & UBitmapFont::kMultiLine)
        rect.bottom = rect.top + m_font->getTextHeight(text.wideText(), rect.right - rect.left - 2 * kTextMargin, flags);
    else
        m_font->getStringExtent(text.wideText(), rect, flags);
    rect.right += extraWidth + kTextMargin;
    rect.bottom += extraHeight;
    if (UView* parent = getParent())
        return parent->resizeSubview(this, URect(rect), isShown());
    return setSize(URect(rect), false);
}

} // namespace Quillmark
