/*
 * Draws the view's name as text and refits the frame when the sizing bits ask for it. Construction
 * and changes of text or font go through autoSizeIfAsked() to autoSize(), which measures the text
 * and moves the edges that the alignment leaves free.
 */
#include "ui/views/labels/ULabel.h"

#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

ULabel::ULabel(const URect& frame, const char16* text, int32 alignment, int32 sizing)
    : UView(frame, text)
    , m_alignment(alignment)
    , m_sizing(sizing)
{
    if (UScheme* scheme = UScheme::resolve(getScheme())) {
        m_font = scheme->getFont(UScheme::kLabelFont);
        m_font.setColor(scheme->getColor(UScheme::kLabelColor));
    }
    autoSizeIfAsked();
}

ULabel::ULabel(const ULabel& other)
    : UView(other)
    , m_font(other.m_font)
    , m_alignment(other.m_alignment)
    , m_sizing(other.m_sizing)
{
}

bool ULabel::draw(const URect& update)
{
    {
        // The inner block ends the port's life before the base class draws.
        UDrawPort port(this);
        port.setFont(m_font);
        if (m_font.getMode() == UFont::kOpaque)
            port.setBrush(getBackgroundBrush());
        port.drawString(getName().wideText(), Rect(0, 0, getWidth(), getHeight()), m_alignment, 0);
    }
    return UView::draw(update);
}

void ULabel::setName(const char16* name)
{
    // Null counts as an empty text, so passing null to a label without text changes nothing.
    if (getName().compare(String(name ? name : u"")) == 0)
        return;
    UView::setName(name);
    autoSizeIfAsked();
    invalidate();
}

void ULabel::onSize(const URect& oldClient)
{
    if (needsRedrawOnResize(oldClient))
        invalidate();
    UView::onSize(oldClient);
}

bool ULabel::needsRedrawOnResize(const URect& oldClient) const
{
    bool widthChanged = oldClient.right - oldClient.left != getWidth();
    bool heightChanged = oldClient.bottom - oldClient.top != getHeight();
    if (m_alignment == 0)
        return widthChanged || heightChanged;
    // The exact comparisons pick out text centred on the axis that changed. With kRight and kTop
    // set, a new width asks for a redraw and a new height does not, because the text keeps its
    // distance from the top.
    if (widthChanged && ((m_alignment & kRight) || m_alignment == kTop || m_alignment == kBottom))
        return true;
    return heightChanged && ((m_alignment & kBottom) || m_alignment == kLeft || m_alignment == kRight);
}

bool ULabel::autoSize(int32 extraWidth, int32 extraHeight)
{
    if (getName().isEmpty())
        return false;
    Rect extent;
    m_font.getStringExtent(getName().wideText(), extent);
    int32 w = extent.right - extent.left + extraWidth;
    int32 h = extent.bottom - extent.top + extraHeight;
    Rect r = getFrame();
    // A frame that already fits is left alone and reported as success.
    if (r.right - r.left == w && r.bottom - r.top == h)
        return true;
    if (m_sizing & kAutoWidth) {
        if (m_alignment & kLeft)
            r.right = r.left + w;
        else if (m_alignment & kRight)
            r.left = r.right - w;
        else {
            // Centred text keeps its middle: a frame from 10 to 110 with a fitted width of 60
            // moves its left edge by (100 - 60) / 2 = 20 and ends up from 30 to 90.
            r.left += (r.right - r.left - w) / 2;
            r.right = r.left + w;
        }
    }
    if (m_sizing & kAutoHeight) {
        if (m_alignment & kTop)
            r.bottom = r.top + h;
        else if (m_alignment & kBottom)
            r.top = r.bottom - h;
        else {
            r.top = (r.top + r.bottom - h) / 2;
            r.bottom = r.top + h;
        }
    }
    return applyFrame(URect(r));
}

void ULabel::setSchemeFont(int32 fontIndex, const UColor& color, uint16 style)
{
    // Without a scheme the current font stays and takes just the new colour and style.
    if (UScheme* scheme = UScheme::resolve(getScheme()))
        m_font = scheme->getFont(fontIndex);
    m_font.setColor(color);
    m_font.setStyle(style);
    autoSizeIfAsked();
}

void ULabel::setFont(const UFont& font)
{
    m_font = font;
    autoSizeIfAsked();
}

void ULabel::autoSizeIfAsked()
{
    if (m_sizing & (kAutoWidth | kAutoHeight))
        autoSize(0, 0);
}

} // namespace Quillmark
