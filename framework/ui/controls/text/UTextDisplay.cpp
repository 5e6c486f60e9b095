/*
 * Shows a value as text, optionally with a title beside it, and reacts to clicks and text drops.
 * The frame is split into a text area, kept as the client rectangle, and the surrounding room for
 * border and title; draw() paints the first, drawBackground() and drawFocus() the second.
 * applyScheme() picks m_displayWidth and updateClientRect() turns it into the text area, so they
 * run in that order. Font and colours are worked out when drawing, from the scheme, the control's
 * own settings and the value's state. An optional colour value supplies the background and reports
 * changes through notify().
 */
#include "ui/controls/text/UTextDisplay.h"

#include "base/exchange/IDataPackage.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/commands/GCommand.h"
#include "ui/controls/FocusFrame.h"
#include "ui/graphics/skin/UNamedColor.h"
#include "ui/graphics/text/TextFitting.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

QM_REGISTER_CLASS(UTextDisplay, &CmObject::metaClassRecord);

namespace {

// The room between the text area and the title.
constexpr int32 kTitleGap = 6;
// Distance between the title and the text or its frame when the title is drawn; kTitleGap is the
// room reserved for it in the layout.
constexpr int32 kTitleInset = 5;
// The display width asked for by a title without "size-display", and the least room the
// title keeps beside it.
constexpr int32 kTitledDisplayWidth = 100;
constexpr int32 kTitleRoom = 20;
// A background brighter than this gets black text, any other gets white.
constexpr float kBrightBackground = 0.5f;

// Gives a new reference to the value, so the caller's own stays untouched, or an empty text value
// for null. Methods below use getValueObject() without a null check and rely on there being a
// value.
OPtr<UValue> valueOrEmptyText(UValue* value)
{
    if (value) {
        value->addRef();
        return adoptRef(value);
    }
    return adoptRef<UValue>(new UStringValue);
}

// Works on a copy, so the control's name keeps its own spelling.
String upperCase(const String& text)
{
    String upper(text);
    upper.toUpper();
    return upper;
}

} // namespace

// One colour object is made at the first call and shared by later ones, which is why a reference
// can be returned.
const UColor& UTextDisplay::getLedGadgetColor()
{
    static UNamedColor color(kLedGadgetColorName, kWhite);
    return color;
}

UTextDisplay::UTextDisplay()
    : m_ledColor(getLedGadgetColor())
{
}

// A negative displayWidth leaves the choice to applyScheme() if there is a title; zero or more is
// kept. The width must be settled before updateClientRect() uses it.
UTextDisplay::UTextDisplay(const URect& frame, uint32 style, UValue* value, const char16* title, int32 displayWidth)
    : UControl(frame, title, valueOrEmptyText(value).get(), style)
    , m_displayWidth(displayWidth)
    , m_ledColor(getLedGadgetColor())
{
    applyScheme();
    updateClientRect();
}

UTextDisplay::UTextDisplay(const UTextDisplay& other)
    : UControl(other)
    , m_font(other.m_font)
    , m_titleColor(other.m_titleColor)
    , m_justification(other.m_justification)
    , m_ownSettings(other.m_ownSettings)
    , m_displayMode(other.m_displayMode)
    , m_textOffset(other.m_textOffset)
    , m_displayWidth(other.m_displayWidth)
    , m_units(other.m_units)
    , m_ledColor(other.m_ledColor)
{
    // Goes through the setter rather than the initializer list, so that the copy also registers as
    // a dependent of the shared colour value.
    setColorValue(other.m_colorValue);
}

UTextDisplay::~UTextDisplay()
{
    // The colour value may outlive this control and must not go on notifying it.
    if (m_colorValue)
        m_colorValue->removeDependent(this);
}

// Scheme and text area

void UTextDisplay::applyScheme()
{
    UScheme* scheme = getScheme();
    if (scheme) {
        m_font = scheme->getFont(UScheme::kSmallDataFont);
        m_font.setColor(scheme->getColor(UScheme::kDataFieldFore));
    }
    // A width is chosen only while m_displayWidth is negative, so a width already set survives a
    // change of scheme.
    if (!hasTitle() || m_displayWidth >= 0)
        return;
    const Rect& frame = getFrame();
    int32 frameWidth = frame.right - frame.left;
    // Without kSizeDisplay the width is fixed; with it the text gets what the title leaves. For a
    // frame of 200, a title of 50 and a border of 2, that is 200 - 50 - 6 = 144 without border,
    // 143 with kLed and 140 with a plain border.
    if (!hasStyle(kSizeDisplay))
        m_displayWidth = kTitledDisplayWidth;
    else if (!hasStyle(kBorder))
        m_displayWidth = frameWidth - getTitleWidth() - kTitleGap;
    else if (hasStyle(kLed))
        m_displayWidth = frameWidth - getTitleWidth() - kTitleGap - 1;
    else
        m_displayWidth = frameWidth - getTitleWidth() - 2 * getBorderSize() - kTitleGap;
    // A frame of 110 cuts the fixed width of 100 to 90, so that 20 stay for the title.
    m_displayWidth = std::min(m_displayWidth, frameWidth - kTitleRoom);
    m_justification = ULabel::kLeft;
}

int32 UTextDisplay::getBorderSize()
{
    UScheme* scheme = getScheme();
    return scheme ? scheme->getMetric(UScheme::kDataFieldBorder) : 0;
}

// Measures the title as drawTitle() draws it, in the label font and in capitals if asked for, so
// that layout and drawing agree.
int32 UTextDisplay::getTitleWidth()
{
    UScheme* scheme = getScheme();
    if (!scheme || getName().isEmpty())
        return 0;
    UFont font(scheme->getFont(UScheme::kLabelFont));
    return font.getStringWidth((hasStyle(kAllCaps) ? upperCase(getName()) : getName()).wideText());
}

// Computes the text area in coordinates that start at the frame's corner. A frame 200 wide with a
// border of 2 gives 2 to 198; a display width of 100 then leaves 2 to 102, or 98 to 198 with
// kTitleRight.
void UTextDisplay::updateClientRect()
{
    const Rect& frame = getFrame();
    Rect area(0, 0, frame.right - frame.left, frame.bottom - frame.top);
    if (hasStyle(kBorder)) {
        int32 border = getBorderSize();
        area = Rect(area.left + border, area.top + border, area.right - border, area.bottom - border);
    }
    if (m_displayWidth > 0) {
        // With kTitleRight the text keeps to the right edge and the title stands to its left,
        // right-aligned against it.
        if (hasStyle(kTitleRight))
            area.left = area.right - m_displayWidth;
        else
            area.right = area.left + m_displayWidth;
    } else if (hasStyle(kTitleRight)) {
        area.left += getTitleWidth() + kTitleGap;
    }
    setClientRectValue(area);
}

// Undoes the border inset of updateClientRect(): a text area from 2 to 102 with a border of 2
// gives 0 to 104.
Rect UTextDisplay::getDecoratedArea()
{
    Rect area = getClientRect();
    if (!hasStyle(kBorder))
        return area;
    int32 border = getBorderSize();
    return Rect(area.left - border, area.top - border, area.right + border, area.bottom + border);
}

// Left-aligned text keeps 5 from a border, or 3 from the edge of a filled area without one.
// Transparent text without a border needs no margin.
int32 UTextDisplay::getTextInset()
{
    bool left = m_justification & ULabel::kLeft;
    if (hasStyle(kBorder))
        return m_textOffset.x + (left ? 5 : 1);
    return m_textOffset.x + (left && !hasStyle(kTransparent) ? 3 : 0);
}

// Limits the width to the frame and lays out the text area again, but does not ask for a redraw.
void UTextDisplay::setDisplayWidth(int32 width)
{
    const Rect& frame = getFrame();
    m_displayWidth = std::min(width, frame.right - frame.left);
    updateClientRect();
}

bool UTextDisplay::hasTitle()
{
    return !getName().isEmpty() && !hasStyle(kNoTitle);
}

// Fitting shortens the text to the room and auto width sizes the room to the text, so fitting
// switches auto width off.
bool UTextDisplay::hasAutoWidth()
{
    return hasStyle(kAutoWidth) && !hasStyle(kFitString | kFitPath);
}

// Colours and fonts

UColor UTextDisplay::getBackgroundColor()
{
    if (m_colorValue) {
        UColor color;
        m_colorValue->getColor(color);
        return color;
    }
    UScheme* scheme = getScheme();
    if (!scheme)
        return UColor(kWhite);
    return scheme->getColor(hasStyle(kLed) ? UScheme::kDataFieldLedBack : UScheme::kDataFieldBack);
}

UColor UTextDisplay::contrastingTextColor()
{
    return UColor(getBackgroundColor().isBrighterThan(kBrightBackground) ? kBlack : kWhite);
}

int32 UTextDisplay::schemeFontIndex() const
{
    return (m_displayMode & kDataFontMode) ? UScheme::kDataFont : UScheme::kSmallDataFont;
}

// Settles the colour in steps where the later one wins: inactive or scheme colour, then the mark
// for a default value, then contrast with the background. The inactive colour applies even to a
// font set by setFont().
UFont UTextDisplay::getDrawFont()
{
    UScheme* scheme = getScheme();
    bool ownFont = m_ownSettings & kOwnFont;
    UFont font = ownFont || !scheme ? m_font : scheme->getFont(schemeFontIndex());
    if (scheme && !isValueEnabled())
        font.setColor(scheme->getColor(UScheme::kDataFieldForeInactive));
    else if (scheme && !ownFont)
        font.setColor(scheme->getColor(hasStyle(kTransparent) ? UScheme::kLabelColor : UScheme::kDataFieldFore));
    int32 defaultValue = 0;
    UValue* value = getValueObject();
    // getDefault() must succeed before the numbers are compared; otherwise a value of 0 would
    // match the initial 0 and be marked as default.
    if (hasStyle(kShowDefault) && value->getDefault(defaultValue) && defaultValue == value->getValue()) {
        UColor color(kWhite);
        if (scheme)
            scheme->getColorOrStandard(kDefaultColorName, kWhite, color);
        font.setColor(color);
    }
    if (hasStyle(kAutoTextColor))
        font.setColor(contrastingTextColor());
    else if (!hasStyle(kTransparent) && font.getColor() == getBackgroundColor())
        font.setColor(contrastingTextColor());
    return font;
}

void UTextDisplay::applyDrawFont(UDrawPort& port)
{
    port.setFont(getDrawFont());
}

void UTextDisplay::setFont(const UFont& font)
{
    m_font = font;
    // Without this mark getDrawFont() would go on using the scheme's font and ignore m_font.
    m_ownSettings |= kOwnFont;
    if (hasAutoWidth())
        autoSize(0, 0);
}

void UTextDisplay::setTitleColor(const UColor& color)
{
    m_titleColor = color;
    m_ownSettings |= kOwnTitleColor;
}

void UTextDisplay::setColorValue(UColorValue* value)
{
    // Setting the same value again must not register this control a second time.
    if (m_colorValue == value)
        return;
    // The old value has to be left before the assignment, after which m_colorValue no longer leads
    // to it.
    if (m_colorValue)
        m_colorValue->removeDependent(this);
    m_colorValue = value;
    if (m_colorValue)
        m_colorValue->addDependent(this);
}

void UTextDisplay::setBackgroundColor(const UColor& color)
{
    // An existing colour value is changed in place, so others that use it see the new colour too.
    // Only without one is a new value made.
    if (m_colorValue) {
        m_colorValue->setColor(color, false);
        return;
    }
    OPtr<UColorValue> value = adoptRef(new UColorValue(color));
    setColorValue(value);
}

// Text of the value

void UTextDisplay::getText(String& out)
{
    if (!isValueEnabled() && hasStyle(kHideInactive)) {
        out = String(u"");
        return;
    }
    getValueObject()->toText(out);
}

// Text is dropped silently while the value is disabled; onDrop() comes through here as well.
void UTextDisplay::setText(const char16* text)
{
    if (isValueEnabled())
        getValueObject()->setText(text);
}

// Drawing

bool UTextDisplay::draw(const URect& update)
{
    if (hasStyle(kNoDraw))
        return true;
    URect area(0, 0, getWidth(), getHeight());
    {
        // The inner block ends this port's life before the base class draws.
        UDrawPort port(this);
        if (!hasStyle(kTransparent)) {
            port.setBrush(UBrush(getBackgroundColor()));
            port.fillRect(area);
        }
        drawText(port, area);
    }
    return UControl::draw(update);
}

void UTextDisplay::drawText(UDrawPort& port, const URect& rect)
{
    String text;
    getText(text);
    // getText() returns nothing in this state, and the units must not be left standing alone.
    bool hidden = !isValueEnabled() && hasStyle(kHideInactive);
    if (!hidden && !m_units.isEmpty()) {
        text.append(u" ");
        text.append(m_units);
    }
    // The font must be in the port before fitText(), which works on the text with that port.
    applyDrawFont(port);
    int32 inset = getTextInset();
    if (hasStyle(kFitString | kFitPath)) {
        // The text starts at the inset, so the room shrinks by it: a width of 100 with an inset of
        // 5 leaves 95. If both fit styles are set, kFitPath wins.
        Rect room(rect.left, rect.top, rect.right - inset, rect.bottom);
        fitText(port, text, room, hasStyle(kFitPath) ? TextFitMode::kPath : TextFitMode::kEnd);
    }
    if (hasStyle(kAllCaps))
        text.toUpper();
    text.toWideString();
    port.drawString(text.wideText(), rect, m_justification, inset);
}

bool UTextDisplay::drawBackground(const URect&)
{
    if (hasStyle(kNoDraw))
        return true;
    UScheme* scheme = getScheme();
    if (!scheme)
        return true;
    UDrawPort port(this);
    port.attachToView();
    Rect area = getDecoratedArea();
    // A transparent control gets only a sunken outline. Otherwise the frame depends on whether the
    // value is enabled.
    if (hasStyle(kTransparent) && hasStyle(kBorder))
        scheme->drawSunkenFrame(port, URect(area), false);
    else if (hasStyle(kBorder))
        scheme->drawFrame(port, URect(area), isValueEnabled() ? UScheme::kFrameDataField : UScheme::kFrameDialog, nullptr);
    if (hasTitle())
        drawTitle(port, area);
    return true;
}

// Needs a scheme, which drawBackground() has checked before calling. The area passed in is the
// text area with its border.
void UTextDisplay::drawTitle(UDrawPort& port, const Rect& area)
{
    UScheme* scheme = getScheme();
    UFont font(scheme->getFont(UScheme::kLabelFont));
    if (m_ownSettings & kOwnTitleColor)
        font.setColor(m_titleColor);
    else
        font.setColor(scheme->getColor(isValueEnabled() ? UScheme::kLabelColor : UScheme::kLabelColorInactive));
    port.setFont(font);
    String title = hasStyle(kAllCaps) ? upperCase(getName()) : String(getName());
    title.toWideString();
    int32 width = getTitleWidth();
    if (hasStyle(kTitleRight)) {
        // Adding the border leads back to the text's left edge. With a border of 2 and text from
        // 98, area.left is 96 and the title ends at 96 + 2 - 5 = 93.
        int32 right = area.left + getBorderSize() - kTitleInset;
        port.drawString(title.wideText(), Rect(right - width, area.top, right, area.bottom), ULabel::kRight, 0);
    } else {
        port.drawString(title.wideText(), Rect(area.right, area.top, area.right + width, area.bottom), ULabel::kLeft,
            kTitleInset);
    }
}

void UTextDisplay::drawFocus(bool focused)
{
    if (hasStyle(kLed) || !hasTitle())
        return;
    UDrawPort port(this);
    port.attachToView();
    Rect area = getClientRect();
    int32 border = getBorderSize();
    area = Rect(area.left - border, area.top - border, area.right + border, area.bottom + border);
    int32 titleWidth = port.getStringWidth(getName().wideText());
    int32 left = hasStyle(kTitleRight) ? area.left - titleWidth - 4 : area.right + 4;
    Rect box(left, area.top, left + titleWidth + 2, area.bottom - 1);
    // An unfocused control wipes the mark out with the background.
    port.setPen(UPen(getBackgroundBrush().getColor()));
    port.drawRect(box);
    // The new mark goes on after the old one has been painted over, so repeated calls do not pile
    // up.
    if (focused)
        drawFocusFrame(port, box);
}

// Geometry

bool UTextDisplay::setSize(const URect& frame, bool redraw)
{
    // Must run before the base class stores the new frame, as it needs the old width. Growing from
    // 200 to 230 takes the display from 140 to 170 and leaves the title its room.
    if (hasStyle(kSizeDisplay)) {
        const Rect& old = getFrame();
        m_displayWidth += (frame.right - frame.left) - (old.right - old.left);
    }
    return UControl::setSize(frame, redraw);
}

void UTextDisplay::onSize(const URect& oldClient)
{
    const URect& client = getClientRect();
    if (client == oldClient)
        return;
    // The title's place moves with the display width, so the frame has to be redrawn as well as
    // the text.
    if (hasStyle(kSizeDisplay)) {
        invalidateFrame();
        return;
    }
    int32 just = m_justification;
    bool widthChanged = client.right - client.left != oldClient.right - oldClient.left;
    bool heightChanged = client.bottom - client.top != oldClient.bottom - oldClient.top;
    // Text moves with the width unless it is held at the left, and with the height unless it is
    // held at the top. Left-aligned text centred vertically stays put when only the width grows,
    // but moves when the height does.
    bool followsWidth = (just & ULabel::kRight) || just == ULabel::kTop || just == ULabel::kBottom
        || hasStyle(kFitString | kFitPath);
    bool followsHeight = (just & ULabel::kBottom) || just == ULabel::kLeft || just == ULabel::kRight;
    if ((widthChanged && followsWidth) || (heightChanged && followsHeight) || just == 0)
        invalidateAll();
}

// Returns false if there is neither a title nor auto width to size for. The height is left alone,
// and the second argument is ignored.
bool UTextDisplay::autoSize(int32 extraWidth, int32)
{
    int32 border = hasStyle(kBorder) ? (hasStyle(kLed) ? 1 : getBorderSize()) : 0;
    Rect frame = getFrame();
    int32 width = 0;
    bool keepRight = false;
    if (hasTitle()) {
        int32 frameBorder = hasStyle(kBorder) && !hasStyle(kLed) ? 2 * border : border;
        // Reverses the sum in applyScheme(): a text area of 100, a title of 50, the gap of 6 and
        // two borders of 2 make 160.
        width = getWidth() + getTitleWidth() + kTitleGap + frameBorder;
        keepRight = hasStyle(kTitleRight);
    } else if (hasAutoWidth()) {
        // Builds the same string as drawText(), with units and capitals, so that the measured
        // width fits what is shown.
        String text;
        getText(text);
        if (!m_units.isEmpty() && !(!isValueEnabled() && hasStyle(kHideInactive))) {
            text.append(u" ");
            text.append(m_units);
        }
        if (hasStyle(kAllCaps))
            text.toUpper();
        text.toWideString();
        width = getDrawFont().getStringWidth(text.wideText()) + extraWidth + border;
    } else {
        return false;
    }
    if (width == frame.right - frame.left)
        return true;
    // With the title on the left, the text at the right edge stays in place and the frame grows
    // leftwards.
    if (keepRight)
        frame.left = frame.right - width;
    else
        frame.right = frame.left + width;
    return applyFrame(URect(frame));
}

// Input and notifications

void UTextDisplay::notify(CmObject* sender, int32 message)
{
    // The colour value only affects painting, so its messages end here and do not reach the base
    // class.
    if (m_colorValue && sender == m_colorValue.get()) {
        if (message == UValue::kChanged)
            invalidateAll();
        return;
    }
    // The base class may set off code that releases this control; the reference keeps it alive for
    // the lines after the call.
    IPtr<UTextDisplay> keepAlive(this);
    UControl::notify(sender, message);
    if (sender == getValueObject() && message == UValue::kChanged && hasAutoWidth())
        autoSize(0, 0);
}

int32 UTextDisplay::handleMessage(FMessage& message)
{
    if (message.isMessage("Wheel"))
        return 0;
    return UControl::handleMessage(message);
}

// Offers the click to the base class, then to the value's target and last to the control's
// command, stopping at the first that takes it. A disabled value ends this after the base class.
bool UTextDisplay::onMouseDown(UPoint& p)
{
    if (UControl::onMouseDown(p))
        return true;
    UValue* value = getValueObject();
    if (!value->isEnabled())
        return false;
    if (CmObject* target = value->getTarget()) {
        OPtr<FMessage> message = adoptRef(new FMessage(kMouseDownMessage));
        message->setInt("Tag", value->getTag());
        message->setObject("Control", this, false);
        if (target->handleMessage(*message) != 0)
            return true;
    }
    String category;
    String name;
    if (!getCommand(category, name))
        return false;
    OPtr<GCommand> command
        = adoptRef(new GCommand(category.narrowText(), name.narrowText(), nullptr, UKeyCode(), nullptr));
    return command->perform(0) == 1;
}

void UTextDisplay::setEnabled(bool enabled)
{
    // Compares before the base class updates the flag: enabling while kDisabled is set gives true
    // == true, a change. The title's colour depends on the state, and the title lies outside the
    // text area.
    bool changed = enabled == hasFlags(kDisabled);
    UControl::setEnabled(enabled);
    if (changed && isShown() && hasTitle())
        invalidateFrame();
}

void UTextDisplay::setName(const char16* name)
{
    // Remembers the state before the change, so that a title that disappears is wiped out too.
    bool titled = hasTitle();
    UControl::setName(name);
    if (titled || hasTitle())
        invalidateFrame();
}

bool UTextDisplay::hasTooltip()
{
    return hasStyle(kAutoTooltip) || UControl::hasTooltip();
}

String& UTextDisplay::getTooltip(String& out)
{
    if (!hasStyle(kAutoTooltip))
        return UControl::getTooltip(out);
    // The control's own tooltip follows the value's text, as in "440 - Pitch"; with no tooltip of
    // its own, the value's text stands alone.
    String own;
    UView::getTooltip(own);
    getValueObject()->toText(out);
    if (!own.isEmpty()) {
        out.append(u" - ");
        out.append(own);
    }
    return out;
}

bool UTextDisplay::onDragEnter(CmObject* data)
{
    if (!hasStyle(kAcceptDrop))
        return false;
    OPtr<IDataPackage> package = adoptRef(queryInterfaceOf<IDataPackage>(data));
    if (!package || !package->hasText())
        return false;
    setCursorByName("copy");
    return true;
}

bool UTextDisplay::onDragLeave(CmObject*)
{
    if (!hasStyle(kAcceptDrop))
        return false;
    setCursor(nullptr);
    return true;
}

// Checks only the style; whether the data holds text is tested in onDragEnter() and again in
// onDrop().
bool UTextDisplay::onDragOver(CmObject*)
{
    return hasStyle(kAcceptDrop);
}

int32 UTextDisplay::onDrop(CmObject* data)
{
    if (!hasStyle(kAcceptDrop))
        return 0;
    // Nothing is kept from onDragEnter(), so the package is asked for again. Data without text is
    // refused with 0.
    OPtr<IDataPackage> package = adoptRef(queryInterfaceOf<IDataPackage>(data));
    String text;
    if (!package || !package->getText(text))
        return 0;
    text.toWideString();
    setText(text.wideText());
    invalidateAll();
    return 2;
}

} // namespace Quillmark
