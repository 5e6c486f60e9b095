/*
 * Makes the views that show a scrolling text and tells how wide that text is, so a caller can
 * create views with createTextView and hand them back to measureText. The plain definition uses a
 * private text display that draws its text and units in one string; the bitmap definition uses
 * bitmap text displays in a font it shares with its copies. Both measure functions check the
 * view's class by name before casting, and answer 0 for a view they can't measure.
 */
#include "ui/controls/scrolldisplay/UScrollDisplayDef.h"

#include "ui/controls/bitmaptext/UBitmapTextDisplay.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/graphics/text/UBitmapFont.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

namespace {

// The text display style of the plain definition's views.
constexpr uint32 kScrollTextStyle = UTextDisplay::kTransparent;

// A text display that draws its whole text as one line in its rectangle, never
// shortened; it keeps the class name of a text display.
class ScrollTextDisplay : public UTextDisplay {
public:
    ScrollTextDisplay(const URect& frame, UValue* value)
        : UTextDisplay(frame, kScrollTextStyle, value, nullptr, 0)
    {
    }
    ScrollTextDisplay(const ScrollTextDisplay& other) = default;
    [[nodiscard]] CmObject* clone() const override { return new ScrollTextDisplay(*this); }

    void drawText(UDrawPort& port, const URect& rect) override
    {
        String text;
        getText(text);
        // The units follow after one space, except when the value is disabled and the style hides
        // them then: "12" with units "dB" gives "12 dB".
        if (!getUnits().isEmpty() && !(!isValueEnabled() && hasStyle(kHideInactive))) {
            text.append(u" ");
            text.append(getUnits());
        }
        applyDrawFont(port);
        text.toWideString();
        const int32 justification = getJustification();
        port.drawString(text.wideText(), rect, justification, (justification & 0x1) ? 3 : 1);
    }
};

// Joins text and units into one wide string for measuring; the enabled state plays no part here.
String scrollTextOf(UTextDisplay& display)
{
    String text;
    display.getText(text);
    if (!display.getUnits().isEmpty()) {
        text.append(u" ");
        text.append(display.getUnits());
    }
    text.toWideString();
    return text;
}

} // namespace

OPtr<UView> UScrollDisplayDef::createTextView(const URect& rect, UValue* value)
{
    return adoptRef<UView>(new ScrollTextDisplay(rect, value));
}

int32 UScrollDisplayDef::measureText(UView& view)
{
    // The type check guards the cast below. ScrollTextDisplay passes it because it keeps its
    // base's class name.
    if (!view.isTypeOf("UTextDisplay", true))
        return 0;
    auto& display = static_cast<UTextDisplay&>(view);
    UFont font = display.getDrawFont();
    return font.getStringWidth(scrollTextOf(display).wideText());
}

UBitmapScrollDisplayDef::UBitmapScrollDisplayDef(UBitmapFont* font)
    : m_font(font)
{
}

UBitmapScrollDisplayDef::UBitmapScrollDisplayDef(const UBitmapScrollDisplayDef& other)
    : UScrollDisplayDef(other)
    , m_font(other.m_font)
{
}

UBitmapScrollDisplayDef::~UBitmapScrollDisplayDef() = default;

CmObject* UBitmapScrollDisplayDef::clone() const
{
    return new UBitmapScrollDisplayDef(*this);
}

OPtr<UView> UBitmapScrollDisplayDef::createTextView(const URect& rect, UValue* value)
{
    return adoptRef<UView>(new UBitmapTextDisplay(rect, 0, value, m_font.get(), nullptr, 0));
}

int32 UBitmapScrollDisplayDef::measureText(UView& view)
{
    // Without a font the definition still creates views, but has nothing to measure with.
    if (!view.isTypeOf("UBitmapTextDisplay", true) || !m_font)
        return 0;
    auto& display = static_cast<UBitmapTextDisplay&>(view);
    String text;
    display.getText(text);
    text.toWideString();
    return m_font->getStringWidth(text.wideText());
}

} // namespace Quillmark
