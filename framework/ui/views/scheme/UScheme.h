#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"

#include <array>
#include <initializer_list>

namespace Quillmark {

class ISchemeElement;
class URect;
class UDrawPort;
class UValue;
class UView;

// The named colours, fonts and size metrics with which views and standard controls draw
// themselves, and the drawing routines of the standard frames, control faces and glyphs:
// 40 fixed colours (each a pen and a brush with a colour-group word), 14 fixed fonts, 24
// fixed metrics and any number of further named colours that a skin brings.
//
// Drawers take a port and a rectangle (l, t, r, b) in port coordinates; a path is one
// moveTo and a lineTo to each further point. They leave the pen, brush and font they set
// in the port. Schemes are used on the UI thread only.
class UScheme : public CmObject {
    QM_CLASS(UScheme, CmObject)
public:
    static constexpr int32 kColorCount = 40;
    static constexpr int32 kFontCount = 14;
    static constexpr int32 kMetricCount = 24;

    // Indexes of the colour table.
    enum ColorIndex : int32 {
        kButtonFace,
        kButtonHilight,
        kButtonTop,
        kButtonBottom,
        kButtonTop2,
        kButtonBottom2,
        kFrame,
        kFrameTop,
        kFrameBottom,
        kFrame2,
        kFrameTop2,
        kFrameBottom2,
        kDataFieldBack,
        kDataFieldFore,
        kDataFieldForeInactive,
        kDataFieldTop,
        kDataFieldBottom,
        kWindowBack,
        kDialogBack,
        kPanelBack,
        kLabelColor,
        kLabelColorInactive,
        kWorkArea,
        kMultiPane,
        kFocus,
        kSelect,
        kText,
        kTextSelect,
        kListBack,
        kListFore,
        kListSelect,
        kListSelectText,
        kTooltipBack,
        kTooltipFore,
        kMenuBack,
        kHyperlink,
        kPreferenceHeader,
        kSortMarker,
        kDataFieldLedBack,
        kProgressBarColor,
    };

    // Indexes of the font table.
    enum FontIndex : int32 {
        kMessageFont,
        kLabelFont,
        kSmallLabelFont,
        kTinyLabelFont,
        kLargeLabelFont,
        kDataFont,
        kSmallDataFont,
        kLargeDataFont,
        kDataXLFont,
        kMonospacedFont,
        kSmallMonospacedFont,
        kListFont,
        kTabFont,
        kColumnFont,
    };

    // Indexes of the metric table.
    enum MetricIndex : int32 {
        kMargin,
        kButtonHeight,
        kButtonWidth,
        kDataFieldHeight,
        kDataFieldWidth,
        kDataFieldBorder,
        kScrollBarWidth,
        kListRowHeight,
        kRadioButtonHeight,
        kCheckBoxHeight,
        kTextEditFrame,
        kListBoxFrame,
        kTabHeight,
        kTabWidth,
        kTabOverlap,
        kColumnHeaderHeight,
        kColumnHeaderSpacing,
        kExpansionBoxWidth,
        kExpansionBoxHeight,
        kDialogInset,
        kDialogButtonInsetH,
        kDialogButtonInsetV,
        kDialogButtonSpacing,
        kDialogButtonSizerInset,
    };

    // Bits of a colour's group word, from the keywords of a skin's "group" attribute.
    enum ColorGroup : int32 {
        kGroupHue = 0x1,
        kGroupSat = 0x2,
        kGroupLum = 0x4,
        kGroupSat25 = 0x8,
        kGroupLum25 = 0x10,
        kGroupSat50 = 0x20,
        kGroupLum50 = 0x40,
        kGroupSat75 = 0x80,
        kGroupLum75 = 0x100,
        kGroupChassis = 0x10000,
        kGroupDisplay = 0x20000,
    };

    // Kinds of createControl.
    enum ControlKind : int32 {
        kTextButton = 0,
        kHelpButton = 1,
        kCheckBox = 2,
        kRadioButton = 3,
        kScrollBar = 4,
        kSlider = 5,
        // Knobs and switches have kinds but no creator: the schemes make none.
        kKnob = 6,
        kSwitch = 7,
        kProgressBar = 8,
    };

    // Types of drawFrame.
    enum FrameType : int32 {
        kFrameOutlineRound = -4,
        kFrameOutline = -3,
        kFrameFillRound = -2,
        kFrameFill = -1,
        kFrameSunken = 0,
        kFrameSunkenNotched = 1,
        kFrameGroup = 2,
        kFrameEtchedGroup = 3,
        kFrameButton = 4,
        kFramePressedButton = 5,
        kFramePressedHilight = 6,
        kFrameDataField = 7,
        kFrameDialog = 8,
        kFrameButtonFace = 9,
        kFrameFlatButton = 10,
        kFrameUntitledGroup = 11,
        kFrameUntitledGroup2 = 12,
        kFrameTabSelected = 13,
        kFrameTab = 14,
        kFrameBottomTabSelected = 15,
        kFrameBottomTab = 16,
        kFrameSeparator = 17,
        kFrameArrowDown = 18,
    };

    // Directions of drawArrow.
    enum ArrowDirection : int32 {
        kArrowLeft,
        kArrowRight,
        kArrowUp,
        kArrowDown,
    };

    // Makes a standard control of a kind; value and title may be null. Installed by the
    // layers that implement the controls.
    using ControlCreator = OPtr<UView> (*)(const URect& rect, int32 style, UValue* value, const char16* title);

    // Black pens, white brushes, default fonts, the default metrics, group words 0, no
    // named colours; the system colours are not loaded.
    UScheme();
    // Copies every table, the skin flag and clones of the named colours.
    UScheme(const UScheme& other);
    UScheme& operator=(const UScheme&) = delete;
    ~UScheme() override;

    [[nodiscard]] CmObject* clone() const override { return new UScheme(*this); }

    // The named colour of exactly that name (case-sensitive) into color; false when none.
    virtual bool findNamedColor(const char8* name, UColor& color);
    // Entry i of a table. An index outside the table is a programmer error; it answers a
    // default entry (black pen, white brush, default font, metric 0).
    virtual const UColor& getColor(int32 index);
    virtual const UBrush& getBrush(int32 index);
    virtual const UPen& getPen(int32 index);
    virtual const UFont& getFont(int32 index);
    // The creator installed for the kind, given the arguments the kind takes; null for a
    // kind without one.
    virtual OPtr<UView> createControl(int32 kind, const URect& rect, int32 style, UValue* value, const char16* title);
    // Draws the frame of the type (FrameType); any other type draws nothing. True.
    virtual bool drawFrame(UDrawPort& port, const URect& rect, int32 type, const char16* text);
    // The frames drawn with the port's own pen or brush alone (outlines and fills, round or
    // not), which need no scheme; false for any other type.
    static bool drawPlainFrame(UDrawPort& port, const URect& rect, int32 type);
    virtual int32 getMetric(int32 index);
    // Stores the value (not outside the table); answers the index.
    virtual int32 setMetric(int32 index, int32 value);

    // Frames and control faces. "scrollbarwidth" is the notch's side.
    virtual void drawSunkenFrame(UDrawPort& port, const URect& rect, bool cornerNotch);
    // title may be null; with one the top line runs through the middle of the title box.
    virtual void drawGroupFrame(UDrawPort& port, const URect& rect, const char16* title);
    virtual void drawEtchedGroupFrame(UDrawPort& port, const URect& rect, const char16* title);
    virtual void drawButton(UDrawPort& port, const URect& rect, const char16* title);
    virtual void drawPressedButton(UDrawPort& port, const URect& rect, const char16* title, bool highlighted);
    virtual void drawThinFrame(UDrawPort& port, const URect& rect, bool sunken);
    virtual void drawDataFieldBox(UDrawPort& port, const URect& rect);
    virtual void drawDialogBox(UDrawPort& port, const URect& rect);
    virtual void drawButtonFace(UDrawPort& port, const URect& rect);
    virtual void drawFlatButton(UDrawPort& port, const URect& rect);
    // The flag is not used.
    virtual void drawUntitledGroupFrame(UDrawPort& port, const URect& rect, bool flag);
    virtual void drawTab(UDrawPort& port, const URect& rect, bool selected, bool flag);
    virtual void drawBottomTab(UDrawPort& port, const URect& rect, bool selected, bool flag);
    // Horizontal unless the rectangle is taller than wide.
    virtual void drawSeparator(UDrawPort& port, const URect& rect);
    virtual void drawDataFieldFrame(UDrawPort& port, const URect& rect, bool sidesOnly);

    // Indicators and glyphs.
    // A negative fraction draws the "windowback" background alone; sliding moves a block
    // of a quarter of the width from just left of the bar (0) to just right of it (1).
    virtual void drawProgressBar(UDrawPort& port, const URect& rect, float fraction, bool sliding, const char16* text);
    virtual void drawProgressBarWith(UDrawPort& port, const URect& rect, float fraction, bool sliding,
        const char16* text, const UBrush& brush, const UFont& font);
    virtual void drawRaisedFrame(UDrawPort& port, const URect& rect);
    // In the port's current font, alignment 1, margin 5.
    virtual void drawLabelText(UDrawPort& port, const URect& rect, const char16* text);
    // A 14 x 14 glyph at the rectangle's top left.
    virtual void drawTriangleMarker(UDrawPort& port, const URect& rect, bool down);
    virtual void drawBevelFrame(UDrawPort& port, const URect& rect, bool raised);
    // An antialiased X of width 2 in the centred square.
    virtual void drawCross(UDrawPort& port, const URect& rect, const UColor& color);
    // State 1 a cross, 2 a lighter cross, any other none.
    virtual void drawCheckBox(UDrawPort& port, const URect& rect, int32 state, const UColor& frameColor,
        const UColor& backColor, const UColor& markColor, int32 boxSize);
    virtual void drawCheckMark(UDrawPort& port, const URect& rect, const UColor& color);
    virtual void drawExpansionBox(UDrawPort& port, const URect& rect, bool expanded, const UColor& frameColor,
        const UColor& backColor, const UColor& signColor);
    // Three strokes of the port's pen (ArrowDirection); another direction draws nothing.
    virtual void drawArrow(UDrawPort& port, const URect& rect, int32 direction);

    // Every colour from its system source. True.
    virtual bool loadSystemColors();
    // Every font from the font table, and "scrollbarwidth" from the system. True.
    virtual bool loadSystemFonts();

    // The override scheme when one is set, else scheme.
    static UScheme* resolve(UScheme* scheme);
    // Borrowed; null clears it.
    static void setOverrideScheme(UScheme* scheme);

    // Index of a name in a table (exact comparison), or -1; a table's name, or null outside.
    static int32 colorKeyIndex(const char8* name);
    static int32 metricKeyIndex(const char8* name);
    static int32 fontKeyIndex(const char8* name);
    static const char8* colorKeyName(int32 index);
    static const char8* metricKeyName(int32 index);
    static const char8* fontKeyName(int32 index);
    // The group word of "|"-joined keywords; unknown keywords add nothing.
    static int32 colorGroupOf(const char8* keywords);
    // Pitch and family in the platform's font form: fixed pitch, modern (0x31) for a style
    // with UFont::kMonospaced, else variable pitch, Swiss (0x22).
    static uint8 fontPitchAndFamily(uint16 style);
    // The value of the font table's row; 0 outside.
    static uint8 fontKeyPitchAndFamily(int32 index);

    // Installs (or, with null, removes) the creator of a ControlKind.
    static void setControlCreator(int32 kind, ControlCreator creator);

    // Pen i's and brush i's colour, and group word i.
    void setColor(int32 index, const UColor& color, int32 group);
    // Font i (FontIndex).
    void setFont(int32 index, const UFont& font);
    int32 getColorGroup(int32 index) const;
    // The entry of exactly that name gets the colour (its group stays); else a new entry.
    void setNamedColor(const char8* name, const UColor& color, int32 group);
    const CmArray& getNamedColors() const { return m_namedColors; }
    // The named colour, else colour index, the standard colour or the 0xAARRGGBB value.
    void getColorOr(const char8* name, int32 index, UColor& color);
    void getColorOrStandard(const char8* name, StandardColor standard, UColor& color);
    void getColorOrArgb(const char8* name, uint32 argb, UColor& color);

    // 1 once read from a skin.
    int32 getSkinFlag() const { return m_skinFlag; }
    // Reads the children of the skin's "scheme" element; entries the skin does not name
    // keep their values. True.
    bool readFromSkin(ISchemeElement& scheme);
    // Skin flag 0, no named colours, then the system colours and fonts. True.
    bool resetToSystem();
    // One child per table entry, after removing the children of that kind when replace is
    // set. Named colours and group words are not written.
    void writeColorsToSkin(ISchemeElement& scheme, bool replace);
    void writeMetricsToSkin(ISchemeElement& scheme, bool replace);
    void writeFontsToSkin(ISchemeElement& scheme, bool replace);

protected:
    // The scheme's pen or brush of a colour set in the port.
    void usePen(UDrawPort& port, int32 colorIndex);
    void useBrush(UDrawPort& port, int32 colorIndex);
    // One moveTo to the first point and a lineTo to each further one.
    static void strokePath(UDrawPort& port, std::initializer_list<Point> points);

    static bool isColorIndex(int32 index) { return index >= 0 && index < kColorCount; }
    static bool isFontIndex(int32 index) { return index >= 0 && index < kFontCount; }
    static bool isMetricIndex(int32 index) { return index >= 0 && index < kMetricCount; }
    static const UPen& defaultPen();
    static const UBrush& defaultBrush();
    static const UFont& defaultFont();

private:
    void readColor(ISchemeElement& element);

    std::array<UPen, kColorCount> m_pens;
    std::array<UBrush, kColorCount> m_brushes;
    std::array<int32, kColorCount> m_groups {};
    std::array<UFont, kFontCount> m_fonts;
    std::array<int32, kMetricCount> m_metrics {};
    int32 m_skinFlag = 0;
    CmArray m_namedColors;
};

} // namespace Quillmark
