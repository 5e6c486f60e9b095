/*
 * Paints a push button from its state flags and turns clicks and keys into its value's maximum.
 * Input handlers change the state and invalidate; the next draw reads that state to pick a
 * background frame, a font and a caption. Painting, autoSize and the mnemonic's underline go
 * through fontOfLook, so their results depend on the look at the time of the call. The underline
 * is computed in setKeyCode and stored, and painting only fills the stored rectangle.
 */
#include "ui/controls/bitmaptext/UBmpTextButton.h"

#include "base/objects/text/FLanguage.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/PointerTracking.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UBitmapFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/controls/ButtonSupport.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

#include <string>

namespace Quillmark {

namespace {

// Frames of the background: 0 normal, 1 pressed, 2 pointer over; 3 more with the focus or
// the highlight.
constexpr int32 kButtonPressedFrame = 1;
constexpr int32 kButtonPointerOverFrame = 2;
constexpr int32 kButtonFocusedFrames = 3;
// The bitmap caption is drawn one pixel down.
constexpr int32 kBitmapCaptionDrop = 1;
constexpr int32 kUnderlineHeight = 2;

// The underline of a bitmap caption: white at half opacity.
UColor bitmapUnderlineColor() { return UColor(0xFF, 0xFF, 0xFF, 0x80); }

bool isDoubleByteUi() { return FLanguage::isDoubleByteLanguage(FLanguage::uiLanguageIndex()); }

std::u16string leadingCharacters(const String& text, int32 count)
{
    return std::u16string(text.wideText() ? text.wideText() : u"").substr(0, size_t(count));
}

} // namespace

UBmpTextButton::UBmpTextButton(const URect& frame, const char16* name, UValue* value, uint32 style, UBitmap* background)
    : UControl(frame, name, value, style)
    , m_background(background)
{
    setWantsFocus(true);
    UScheme* scheme = getScheme();
    if (scheme)
        m_font = scheme->getFont(UScheme::kLabelFont);
    if (frame.isEmpty() && scheme)
        setSize(URect(0, 0, scheme->getMetric(UScheme::kButtonWidth), scheme->getMetric(UScheme::kButtonHeight)), false);
}

UBmpTextButton::~UBmpTextButton() = default;

// The look

UBitmapFont* UBmpTextButton::fontOfLook()
{
    // Tested in order of precedence: pressed beats pointer over, and the enabled state only counts
    // when neither flag is set.
    if (hasFlags(kPressed))
        return m_fonts.get(BitmapFontSet::kPressed);
    if (hasFlags(kMouseOver))
        return m_fonts.get(BitmapFontSet::kRollover);
    if (isValueEnabled())
        return m_fonts.get(BitmapFontSet::kNormal);
    return m_fonts.get(BitmapFontSet::kDisabled);
}

String UBmpTextButton::getCaption()
{
    String caption(getName());
    caption.toWideString();
    // With the key character P, a title "Play" becomes "Play (P)".
    if (m_key.character != 0 && isDoubleByteUi()) {
        caption.append(u" (");
        caption.append(m_key.character);
        caption.append(u")");
    }
    return caption;
}

int32 UBmpTextButton::captionWidth(const char16* text)
{
    // Falls back to the system font just as paintCaption does, so the measured width is that of
    // the font drawn with.
    if (UBitmapFont* font = fontOfLook())
        return font->getStringWidth(text);
    return m_font.getStringWidth(text);
}

// Drawing

bool UBmpTextButton::draw(const URect& update)
{
    {
        UDrawPort port(this);
        URect client(0, 0, getWidth(), getHeight());
        paintBackground(port, client);
        paintCaption(port, client);
    }
    return UControl::draw(update);
}

void UBmpTextButton::paintBackground(UDrawPort& port, const URect& client)
{
    const bool marked = hasFocus() || m_highlighted;
    int32 frame = hasFlags(kPressed) ? kButtonPressedFrame : hasFlags(kMouseOver) ? kButtonPointerOverFrame
                                                                                  : 0;
    // Pressed with the focus gives 1 + 3 = frame 4.
    if (marked)
        frame += kButtonFocusedFrames;
    auto* strip = dynamic_cast<UFilmStrip*>(m_background.get());
    const int32 frames = strip ? strip->getFrameCount() : (m_background ? 1 : 0);
    // A plain bitmap counts as one frame, so it serves only the normal look; for a frame the
    // bitmap does not hold, and without a bitmap, the flat fill below is used.
    if (frame < frames) {
        UBitmap* image = strip ? strip->getStrip() : m_background.get();
        const Rect source = strip ? strip->getFrameRect(frame) : Rect(0, 0, image->getWidth(), image->getHeight());
        const int32 height = source.bottom - source.top;
        const int32 right = client.right;
        // The two ends keep their 16 pixels and the middle slice is fitted between them: in a
        // button 100 wide it covers 16 to 84. The height is that of the frame, not of the button.
        port.drawBitmap(image, Rect(source.left, source.top, source.left + kSliceWidth, source.bottom),
            Rect(0, client.top, kSliceWidth, client.top + height), 0);
        port.drawBitmap(image, Rect(source.right - kSliceWidth, source.top, source.right, source.bottom),
            Rect(right - kSliceWidth, client.top, right, client.top + height), 0);
        port.drawBitmap(image, Rect(source.left + kSliceWidth, source.top, source.right - kSliceWidth, source.bottom),
            Rect(kSliceWidth, client.top, right - kSliceWidth, client.top + height), 0);
        return;
    }
    port.setBrushColor(hasFlags(kPressed) ? kWhite : hasFlags(kMouseOver) ? kGreen
                                                                          : kGray50);
    port.fillRect(client);
    if (!marked)
        return;
    port.setPenColor(kBlack);
    port.drawRect(Rect(client.left + 1, client.top + 1, client.right - 1, client.bottom - 1));
}

void UBmpTextButton::paintCaption(UDrawPort& port, const URect& client)
{
    const String caption = getCaption();
    const bool underlined = !m_underline.isEmpty() && isValueEnabled();
    if (UBitmapFont* font = fontOfLook()) {
        // The caption goes into a bitmap of the button's size first, and the whole bitmap is then
        // placed one pixel lower. The inner block ends the offscreen device before the bitmap is
        // drawn.
        OPtr<UBitmap> text = adoptRef(new UBitmap(Point(client.right - client.left, client.bottom - client.top), 0));
        {
            UOffscreen device(text.get());
            font->drawString(caption.wideText(), device, client, 0, 0, 0);
        }
        port.drawBitmapAt(text.get(), Point(0, kBitmapCaptionDrop), 0);
        if (underlined) {
            port.setBrush(UBrush(bitmapUnderlineColor()));
            port.fillRect(m_underline);
        }
        return;
    }
    // A copy takes the colour and mode, so m_font keeps its own.
    UFont font(m_font);
    UScheme* scheme = getScheme();
    font.setColor(isValueEnabled() || !scheme ? UColor(kBlack) : scheme->getColor(UScheme::kLabelColorInactive));
    font.setMode(0);
    port.setFont(font);
    port.drawString(caption.wideText(), client, 0, 0);
    if (underlined) {
        port.setBrushColor(kBlack50);
        port.fillRect(m_underline);
    }
}

// Input

int32 UBmpTextButton::handleMessage(FMessage& message)
{
    if (message.isMessage("Wheel"))
        return 0;
    return UControl::handleMessage(message);
}

bool UBmpTextButton::onMouseDown(UPoint&)
{
    // Holds a reference because the button is still used after the tracking and the value change,
    // either of which could release it.
    IPtr<UBmpTextButton> keepAlive(this);
    if (PointerTracking::trackPress(*this))
        getValueObject()->setValue(getMax());
    // Cleared whether or not the press counted, so the button does not stay drawn as pressed.
    setPressed(false);
    setMouseOver(false);
    invalidateAll();
    return true;
}

bool UBmpTextButton::onMouseEnter(UPoint&)
{
    setMouseOver(true);
    invalidateAll();
    return true;
}

bool UBmpTextButton::onMouseLeave(UPoint&)
{
    setMouseOver(false);
    invalidateAll();
    return true;
}

bool UBmpTextButton::onKeyDown(const UKeyCode& key)
{
    if (key.virtualKey != UKeyCode::kReturnKey && key.virtualKey != UKeyCode::kEnterKey)
        return false;
    getValueObject()->setValue(getMax());
    return true;
}

void UBmpTextButton::onFocus()
{
    if (isValueEnabled())
        invalidateAll();
}

// Unlike onFocus this redraws a disabled button too, since the focus look may have to go.
void UBmpTextButton::onFocusLost() { invalidateAll(); }

void UBmpTextButton::setHighlight(bool on)
{
    m_highlighted = on;
    invalidateAll();
}

// Title, size and key

void UBmpTextButton::setName(const char16* name)
{
    // The base class takes the name first because autoSize measures the caption made from
    // getName().
    UControl::setName(name);
    autoSize(0, 0);
}

bool UBmpTextButton::attached(UView* parent)
{
    bool done = UControl::attached(parent);
    autoSize(0, 0);
    return done;
}

bool UBmpTextButton::autoSize(int32, int32)
{
    if (getName().isEmpty())
        return false;
    const String caption = getCaption();
    // A caption 70 wide needs 110: a frame 100 wide is widened, one 120 wide is left as it is.
    const int32 needed = captionWidth(caption.wideText()) + kCaptionRoom;
    Rect frame = getFrame();
    if (frame.right - frame.left >= needed)
        return true;
    placeButtonWidth(frame, needed, getAttach());
    applyButtonFrame(*this, frame);
    return true;
}

bool UBmpTextButton::getKeyCode(UKeyCode& key)
{
    if (m_key.character == 0)
        return false;
    key = m_key;
    return true;
}

bool UBmpTextButton::setKeyCode(const UKeyCode& key)
{
    m_key = key;
    // Emptied first because placeUnderline leaves it alone when the title lacks the character.
    m_underline = URect();
    if (m_key.character == 0)
        return true;
    placeUnderline();
    String keyText;
    m_key.toString(keyText, true);
    keyText.toWideString();
    String own;
    UView::getTooltip(own);
    String tip = own.isEmpty() ? String(getName()) : own;
    tip.toWideString();
    tip.append(u" (");
    tip.append(keyText);
    tip.append(u")");
    setTooltip(tip.wideText());
    return true;
}

void UBmpTextButton::placeUnderline()
{
    String title(getName());
    title.toWideString();
    String lower(title);
    lower.toLower();
    String key;
    key.append(m_key.character);
    key.toLower();
    const std::u16string text(lower.wideText() ? lower.wideText() : u"");
    // Both texts are in lower case, so the first match counts whatever its case. The search covers
    // the title only, not the key that getCaption may add in brackets.
    const size_t at = text.find(key.getChar16(0));
    if (at == std::u16string::npos)
        return;
    const String caption = getCaption();
    // Assumes a centred caption: in a button 100 wide a caption of 40 starts at 30. If the text
    // before the key measures 10, and 18 with the key, the line runs from 40 to 48.
    const int32 start = (getWidth() - captionWidth(caption.wideText())) / 2;
    const int32 x0 = start + captionWidth(leadingCharacters(title, int32(at)).c_str());
    const int32 x1 = start + captionWidth(leadingCharacters(title, int32(at) + 1).c_str());
    int32 height = 0;
    if (UBitmapFont* font = fontOfLook()) {
        height = font->getDisplayHeight();
    } else {
        Rect extent;
        m_font.getStringExtent(caption.wideText(), extent);
        height = extent.bottom - extent.top;
    }
    // The lower edge of centred text: height 30 and font height 12 give 9 + 12 = 21, so the line
    // covers 21 to 23.
    const int32 y = (getHeight() - height) / 2 + height;
    m_underline = URect(x0, y, x1, y + kUnderlineHeight);
}

} // namespace Quillmark
