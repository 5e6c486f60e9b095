#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

class UColorValue;
class UDrawPort;
class UScheme;

// One line of a value's text in a data field, with the title (the view's name) beside it,
// a unit text after it, a frame and a background. The text is the value's own text form,
// and text given to the control goes back through the value's reading of text, so one
// control shows numbers, names and choices alike. The client rectangle is the text area;
// the title and the frame are drawn around it.
//
// The own font is the scheme's "smalldata" in "datafieldfore" until one is set (the
// display mode kDataFontMode takes the scheme's "data" font in its place); the background follows a colour value when one is set (the control is then its dependent and
// holds a reference to it).
class UTextDisplay : public UControl {
    QM_CMOBJECT_CLASS(UTextDisplay, UControl)
public:
    // Style bits (the text controls' own; UControl uses none).
    enum Style : uint32 {
        // A data-field frame, "datafieldborder" wide, round the text area.
        kBorder = 0x1,
        kNoTitle = 0x2,
        // The text area is the right-hand part and the title stands left of it.
        kTitleRight = 0x4,
        // No text while the value is disabled.
        kHideInactive = 0x8,
        // The display width is made from the title's width and follows the control's width.
        kSizeDisplay = 0x10,
        // The LED look: "datafieldledback" behind the text, a one-pixel frame, no focus frame.
        kLed = 0x20,
        // Black or white text, whichever stands out on the background.
        kAutoTextColor = 0x40,
        // A text too long for the text area is cut at its end.
        kFitString = 0x80,
        kNoNavigation = 0x100,
        // No background fill, a frame without fill, the text in "labelcolor".
        kTransparent = 0x200,
        // The text takes the skin colour "datafielddefault" while the value is at its default.
        kShowDefault = 0x400,
        kDoubleClick = 0x800,
        // The tool tip shows the value's text.
        kAutoTooltip = 0x1000,
        kNoDraw = 0x2000,
        // Dropped text is taken.
        kAcceptDrop = 0x4000,
        // A text too long for the text area is shortened as a path.
        kFitPath = 0x8000,
        kRightClick = 0x10000,
        // The width follows the text (unless it is fitted).
        kAutoWidth = 0x20000,
        // Title and text in capitals.
        kAllCaps = 0x40000,
    };
    // Bits of the own-settings word.
    static constexpr uint8 kOwnFont = 0x2;
    static constexpr uint8 kOwnTitleColor = 0x4;
    // Bits of the display mode byte.
    static constexpr uint8 kDataFontMode = 0x1;

    static constexpr const char8* kMouseDownMessage = "TD Mouse Down";
    static constexpr const char8* kDefaultColorName = "datafielddefault";
    static constexpr const char8* kLedGadgetColorName = "datafieldledgadget";

    // An empty frame on the integer value 0..100 of UControl, style 0, display width 0; the
    // scheme is not applied.
    UTextDisplay();
    // value null: a new empty text value that only the control holds. A negative display
    // width asks for one made from the title (see the constructor's scheme step).
    UTextDisplay(const URect& frame, uint32 style, UValue* value, const char16* title, int32 displayWidth);
    // Shares the value and the colour value.
    UTextDisplay(const UTextDisplay& other);
    UTextDisplay& operator=(const UTextDisplay&) = delete;
    ~UTextDisplay() override;

    [[nodiscard]] CmObject* clone() const override { return new UTextDisplay(*this); }

    // UControl's handling; a change of the value sizes an automatic width, a change of the
    // colour value redraws.
    void notify(CmObject* sender, int32 message) override;
    // The wheel is left alone (0).
    int32 handleMessage(FMessage& message) override;
    // The background (unless "transparent"), then the text.
    bool draw(const URect& update) override;
    // The frame and the title round the text area.
    bool drawBackground(const URect& update) override;
    // UControl's handling first; then an enabled value's target is sent kMouseDownMessage
    // ("Tag", "Control"), and then the command the control is bound to runs.
    bool onMouseDown(UPoint& p) override;
    // A changed state redraws the title too.
    void setEnabled(bool enabled) override;
    // The dotted frame round the title; nothing with "led" or without a title.
    void drawFocus(bool focused) override;
    // With kAcceptDrop only: text is taken through setText; the drop answers 2 (a copy).
    bool onDragEnter(CmObject* data) override;
    bool onDragLeave(CmObject* data) override;
    bool onDragOver(CmObject* data) override;
    int32 onDrop(CmObject* data) override;
    // The title; the control is redrawn when a title shows before or after.
    void setName(const char16* name) override;
    // With "autotooltip": the value's text, followed by " - " and the view's own tip when
    // it has one.
    bool hasTooltip() override;
    String& getTooltip(String& out) override;
    // With "size-display" the display width changes with the width.
    bool setSize(const URect& frame, bool redraw) override;
    void onSize(const URect& oldClient) override;
    // Sizes the frame to the title and text area, or without a title to the text.
    bool autoSize(int32 extraWidth, int32 extraHeight) override;
    // The text area.
    void updateClientRect() override;

    virtual void setFont(const UFont& font);
    virtual void setJustification(int32 flags) { m_justification = static_cast<uint8>(flags); }
    // Follows value (may be null) as the background colour.
    virtual void setColorValue(UColorValue* value);
    virtual void setBackgroundColor(const UColor& color);
    // At most the frame's width.
    virtual void setDisplayWidth(int32 width);
    // On (kDataFontMode): the text is drawn in the scheme's "data" font, the font of the
    // dialogs' input fields, rather than "smalldata"; an own font still wins. Set it before
    // the control is sized or drawn.
    void setDisplayMode(bool on) { m_displayMode = on ? kDataFontMode : 0; }
    uint8 getDisplayMode() const { return m_displayMode; }
    // Empty while the value is disabled with "hide-inactive", else the value's text.
    virtual void getText(String& out);
    // Given to the value's reading of text, only while the value is enabled.
    virtual void setText(const char16* text);
    virtual void setUnits(const char16* units) { m_units = String(units ? units : u""); }
    // The font and colour of the value's text.
    virtual UFont getDrawFont();
    // The text (with units, fitted and in capitals as the style asks) in rect.
    virtual void drawText(UDrawPort& port, const URect& rect);
    // A title that is not empty and not switched off by "no-title".
    virtual bool hasTitle();

    // The background: the colour value's, else "datafieldledback" with "led", else
    // "datafieldback".
    UColor getBackgroundColor();
    void setTitleColor(const UColor& color);
    void setTextOffset(const Point& offset) { m_textOffset = offset; }
    // The left inset of the text in the text area.
    int32 getTextInset();
    void applyDrawFont(UDrawPort& port);
    int32 getDisplayWidth() const { return m_displayWidth; }
    int32 getJustification() const { return m_justification; }
    const String& getUnits() const { return m_units; }
    const UFont& getFont() const { return m_font; }
    // kOwnFont and kOwnTitleColor as set.
    uint8 getOwnSettings() const { return m_ownSettings; }
    const UColor& getLedColor() const { return m_ledColor; }
    UColorValue* getColorValue() const { return m_colorValue; }

    // The skin's colour "datafieldledgadget" (white without one), following skin reloads.
    static const UColor& getLedGadgetColor();

protected:
    bool hasStyle(uint32 bits) { return (getStyle() & bits) != 0; }
    // "autowidth" without a fitting style.
    bool hasAutoWidth();
    // The title's width in the scheme's label font, in capitals with "allcaps".
    int32 getTitleWidth();
    int32 getBorderSize();
    // The text area in frame-local coordinates, grown by the border when there is one.
    Rect getDecoratedArea();
    // The title beside area, the decorated text area in frame coordinates.
    void drawTitle(UDrawPort& port, const Rect& area);

private:
    void applyScheme();
    UColor contrastingTextColor();
    // The scheme font of the value's text, as the display mode chooses.
    int32 schemeFontIndex() const;

    UFont m_font;
    UColor m_titleColor;
    uint8 m_justification = 0;
    uint8 m_ownSettings = 0;
    uint8 m_displayMode = 0;
    Point m_textOffset;
    int32 m_displayWidth = 0;
    String m_units;
    UColor m_ledColor;
    IPtr<UColorValue> m_colorValue;
};

} // namespace Quillmark
