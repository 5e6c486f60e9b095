/*
 * Draws a switch with a text title over a blend picture, a strip frame or a scheme face, and lets
 * the title be edited in place. Construction sets the font and then hands the title to setName,
 * which resizes under kAutoWidth and redraws. A double click opens an editor on m_titleValue. When
 * the editor closes, notify posts a message, and handleMessage later removes the editor and copies
 * the value's text into the name. m_editor is non-null during that span and steers clicks and
 * notifications.
 */
#include "ui/controls/switches/UTextSwitch.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/controls/PointerTracking.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/switches/USwitchBlend.h"
#include "ui/graphics/types/ContrastColor.h"
#include "ui/views/controls/ButtonSupport.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"

#include <cstring>
#include <utility>

namespace Quillmark {

namespace {

constexpr const char8* kRolloverColorName = "rolloverButton";
constexpr uint16 kHalfAlpha = 0x7FFF;
constexpr int32 kRolloverIndent = 3;
// The title editor: a text display style (the LED look) and left-justified text.
constexpr uint32 kTitleEditorStyle = UTextDisplay::kLed;
constexpr uint32 kTitleEditorJustification = ULabel::kLeft;

} // namespace

UTextSwitch::UTextSwitch(const URect& size, UBitmap* image, const char16* title, int32 style)
    : USwitch(size, nullptr, image, style)
    , m_titleValue(adoptRef(new UStringValue(title)))
{
    // The font has to be there before start, because setName may call autoSize, which measures the
    // title with m_font.
    resetFont();
    UScheme* scheme = getScheme();
    if (hasOption(kDragTransparent) && scheme)
        m_font.setColor(scheme->getColor(UScheme::kLabelColor));
    start(title);
}

UTextSwitch::UTextSwitch(const URect& size, UBitmap* image, const char16* title, int32 style, UValue* value)
    : USwitch(size, value, image, style)
    , m_titleValue(adoptRef(new UStringValue(title)))
{
    resetFont();
    start(title);
}

UTextSwitch::UTextSwitch(const URect& size, UBitmap* image, int32 style, UValue* value, UStringValue* titleValue)
    : USwitch(size, value, image, style)
    , m_titleValue(titleValue)
{
    resetFont();
    String title;
    // Without a title value the title stays empty, and openTitleEditor will not open an editor.
    if (m_titleValue)
        m_titleValue->toText(title);
    start(title.wideText());
}

UTextSwitch::UTextSwitch(const UTextSwitch& other)
    : USwitch(other)
    , m_font(other.m_font)
    , m_textOffset(other.m_textOffset)
    , m_titleValue(other.m_titleValue)
    , m_alignment(other.m_alignment)
{
}

UTextSwitch::~UTextSwitch()
{
    // Unhooked before the base destructors run, so the editor cannot notify a switch that is
    // already half destroyed.
    if (m_editor)
        m_editor->removeDependent(this);
    // A removal posted by notify may still be queued for this view; cancelling it keeps it from
    // reaching a destroyed switch.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<UView*>(this));
}

void UTextSwitch::resetFont()
{
    UScheme* scheme = getScheme();
    m_font = scheme ? scheme->getFont(UScheme::kLabelFont) : UFont();
}

void UTextSwitch::start(const char16* title)
{
    // autoSize looks at kRespectWidth to decide whether the image is fitted to the new width.
    if (hasOption(kAutoWidth))
        addStyle(kRespectWidth);
    // A null title leaves the name as it is. In a constructor this call reaches
    // UTextSwitch::setName even when a derived object is being built.
    if (title && getName().compare(ConstString(title)) != 0)
        setName(title);
}

int32 UTextSwitch::getTitleWidth()
{
    return m_font.getStringWidth(getName().wideText());
}

void UTextSwitch::setName(const char16* name)
{
    if (hasOption(kAutoWidth))
        addStyle(kRespectWidth);
    // Null counts as the empty title here. An unchanged title stops before the resize and the
    // redraw.
    if (getName().compare(ConstString(name ? name : u"")) == 0)
        return;
    USwitch::setName(name);
    if (hasOption(kAutoWidth))
        autoSize(0, 0);
    PointerTracking::redrawNow(*this);
}

bool UTextSwitch::autoSize(int32, int32)
{
    // An image keeps its own width unless kAutoWidth is set, and an empty title gives nothing to
    // measure; both cases leave the frame alone and return false.
    if ((getImage() && !hasOption(kAutoWidth)) || getName().isEmpty())
        return false;
    // A title 60 wide needs 60 + 25 = 85 when centred and 70 when aligned. An offset of 4 adds 8
    // more, while a negative offset adds nothing.
    int32 needed = getTitleWidth() + (m_alignment == 0 ? kCentredMargin : kAlignedMargin);
    if (m_textOffset.x > 0)
        needed += 2 * m_textOffset.x;
    Rect frame = getFrame();
    int32 width = frame.right - frame.left;
    // kAutoWidth also shrinks the switch, the other case only widens it: with 85 needed, a width
    // of 100 is cut to 85 under kAutoWidth and kept without it.
    if (hasOption(kAutoWidth) ? width == needed : width >= needed)
        return true;
    uint32 attach = getAttach();
    // Attached on both sides, the frame grows about its middle: 10 to 50 with 60 needed becomes 0
    // to 60. Attached on the right only, it keeps its right edge, otherwise its left one.
    if ((attach & kAttachLeft) && (attach & kAttachRight)) {
        frame.left = (frame.left + frame.right - needed) / 2;
        frame.right = frame.left + needed;
    } else if (attach & kAttachRight) {
        frame.left = frame.right - needed;
    } else {
        frame.right = frame.left + needed;
    }
    applyButtonFrame(*this, frame);
    if (hasOption(kRespectWidth) || hasOption(kRespectHeight))
        fitImageToSize();
    return true;
}

bool UTextSwitch::isLit()
{
    // kInvert swaps the two states, so a value at its minimum then counts as on.
    bool on = (getValue() > getMin()) != hasOption(kInvert);
    bool pressed = hasFlags(kPressed);
    int32 kind = getKind();
    // The comparison binds tighter than the conditional: kOnOff and kOn show the opposite state
    // while pressed, so an on switch goes dark under the press. Other kinds are lit while on or
    // pressed.
    return kind == kOnOff || kind == kOn ? on != pressed : on || pressed;
}

bool UTextSwitch::draw(const URect& update)
{
    bool enabled = isValueEnabled();
    if (!enabled && hasOption(kHideInactive))
        return true;
    bool lit = isLit();
    bool on = (getValue() > getMin()) != hasOption(kInvert);
    UScheme* scheme = getScheme();
    // Black stands for a font without a colour of its own, so a font set to black on purpose is
    // treated the same way.
    bool fontColored = m_font.getColor() != UColor(kBlack);
    UColor titleColor(kBlack);
    // The first case that fits wins: the inactive colour, the contrast colour, the font's own
    // colour, then black. A disabled switch without a scheme falls through to the later cases.
    if (!enabled && scheme)
        titleColor = scheme->getColor(UScheme::kLabelColorInactive);
    else if (hasOption(kAutoTextColor) && (on || hasFlags(kMouseOver)))
        titleColor = getContrastColor(m_font.getColor());
    else if (fontColored)
        titleColor = m_font.getColor();
    {
        // The inner block destroys the port before UView::draw runs.
        UDrawPort port(this);
        if (getImage()) {
            // The mixed picture replaces the strip frame as long as the blend has a composite.
            if (USwitchBlend* blend = getBlend(); blend && blend->getComposite())
                port.drawBitmapAt(blend->getComposite(), Point(0, 0), 0);
            else
                drawFrame(&port, kDrawNormal);
        } else {
            drawFaceWithoutImage(port, lit, titleColor);
        }
        // The offset moves both edges, so the size stays: 100 by 20 with an offset of 5, 2 gives
        // 5, 2, 105, 22.
        URect rect(m_textOffset.x, m_textOffset.y, getWidth() + m_textOffset.x, getHeight() + m_textOffset.y);
        if (hasOption(kRollover))
            rect.left += kRolloverIndent;
        int32 kind = getKind();
        if ((kind == kPush || kind == kButton) && lit)
            rect = URect(rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1);
        drawTitle(port, rect, titleColor);
    }
    return UView::draw(update);
}

// titleColor comes in as draw chose it and is replaced only on the rollover path. Without a scheme
// neither the face nor the colour is touched.
void UTextSwitch::drawFaceWithoutImage(UDrawPort& port, bool lit, UColor& titleColor)
{
    UScheme* scheme = getScheme();
    if (!scheme)
        return;
    URect client(0, 0, getWidth(), getHeight());
    bool fontColored = m_font.getColor() != UColor(kBlack);
    if (hasOption(kRollover)) {
        if (!isValueEnabled())
            return;
        if (hasFlags(kMouseOver) || lit) {
            // The plain button face is set first, so there is a colour to fill with when no
            // default scheme can be asked for the named one.
            UColor face = scheme->getColor(UScheme::kButtonFace);
            IViewApplication* application = viewApplication();
            if (UScheme* defaults = application ? application->getDefaultScheme() : nullptr)
                defaults->findNamedColor(kRolloverColorName, face);
            face.set(face.getRed(), face.getGreen(), face.getBlue(), kHalfAlpha);
            port.setBrush(UBrush(face));
            port.fillRect(client);
            scheme->drawThinFrame(port, URect(0, 0, getWidth() - 1, getHeight() - 1), lit);
        } else {
            titleColor = scheme->getColor(UScheme::kLabelColor);
        }
        // A font with its own colour overrides the label colour set for the idle state.
        if (fontColored)
            titleColor = m_font.getColor();
        return;
    }
    // Only the face is left out; draw still adds the title after this call.
    if (hasOption(kNoDraw))
        return;
    int32 kind = getKind();
    int32 element = UScheme::kFrameButton;
    // A lit kOnOff switch gets the highlighted face, a lit kOff one keeps the plain button, and
    // the other kinds look pressed.
    if (kind == kOnOff && lit)
        element = UScheme::kFramePressedHilight;
    else if (kind != kOnOff && kind != kOff && lit)
        element = UScheme::kFramePressedButton;
    scheme->drawFrame(port, client, element, nullptr);
    if (hasFocus())
        drawFocus(true);
}

void UTextSwitch::drawTitle(UDrawPort& port, const URect& rect, const UColor& color)
{
    // A copy is coloured because draw reads m_font's colour to tell whether the font has one of
    // its own.
    UFont font(m_font);
    font.setColor(color);
    font.setMode(0);
    port.setFont(font);
    int32 alignment = m_alignment;
    // An offset is measured from the left or top edge, so a nonzero one adds that alignment bit to
    // m_alignment.
    if (m_textOffset.x != 0)
        alignment |= kAlignLeft;
    if (m_textOffset.y != 0)
        alignment |= kAlignTop;
    String title(getName());
    if (hasOption(kAllCaps))
        title.toUpper();
    port.drawString(title.wideText(), rect, alignment, 0);
}

// In-place editing of the title

bool UTextSwitch::onMouseDown(UPoint& p)
{
    if (!isValueEnabled())
        return true;
    // USwitch is passed over while the editor is open, so a click does not operate the switch
    // underneath.
    if (m_editor)
        return UView::onMouseDown(p);
    IViewEventController* controller = viewEventController();
    if (hasOption(kEdit) && controller && controller->isDoubleClick()) {
        openTitleEditor();
        return true;
    }
    return USwitch::onMouseDown(p);
}

void UTextSwitch::openTitleEditor()
{
    if (!m_titleValue)
        return;
    OPtr<UTextEdit> editor
        = adoptRef(new UTextEdit(URect(0, 0, getWidth(), getHeight()), kTitleEditorStyle, m_titleValue.get(), nullptr, 0));
    editor->setFont(m_font);
    editor->setJustification(kTitleEditorJustification);
    editor->setBackgroundColor(UColor(kWhite));
    editor->addDependent(this);
    // The raw pointer is kept before take gives the reference to the subview list; the focus
    // follows once the editor is a subview.
    m_editor = editor.get();
    addSubview(editor.take());
    m_editor->takeFocus();
}

// The editor is removed later: not from inside its own notification.
void UTextSwitch::notify(CmObject* sender, int32 message)
{
    // Once removeTitleEditor has cleared m_editor, a late notification goes to the base and cannot
    // post a second removal.
    if (!m_editor || sender != m_editor || message != UTextEdit::kEditorClosed) {
        USwitch::notify(sender, message);
        return;
    }
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postMessage(static_cast<UView*>(this), adoptRef(new FMessage(kRemoveEditControl)).take(), true);
}

int32 UTextSwitch::handleMessage(FMessage& message)
{
    if (std::strcmp(message.getName(), kRemoveEditControl) != 0)
        return USwitch::handleMessage(message);
    removeTitleEditor();
    return 1;
}

void UTextSwitch::removeTitleEditor()
{
    // Holds the switch alive to the end of the call, since its members are still used after the
    // editor has been detached.
    IPtr<UTextSwitch> keep = this;
    // Cleared first, so clicks and notifications during the removal already find no editor. A
    // repeated message finds null and only reads the title again.
    UTextEdit* editor = std::exchange(m_editor, nullptr);
    if (editor)
        editor->removeDependent(this);
    if (editor && removeSubview(editor)) {
        // The reference the subview list held goes with it.
        OPtr<UTextEdit> detached = adoptRef(editor);
    }
    String title;
    if (m_titleValue)
        m_titleValue->toText(title);
    setName(title.wideText());
}

} // namespace Quillmark
