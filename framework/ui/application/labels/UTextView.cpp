/*
 * Shows the view's name as text, and keeps text, value object and frame in step. A value's change
 * arrives in notify and an edit in onMouseDown; both pass through setName, which stores and
 * redraws. The frame follows the text in autoSize, which the constructor and setFont call with
 * kAutoSize, while onSize corrects the height after the width has changed. Each view, copies
 * included, is registered as a dependent of its value from construction to destruction.
 */
#include "ui/application/labels/UTextView.h"

#include "base/objects/text/TranslationTable.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/menus/UMenu.h"
#include "ui/graphics/text/TextFitting.h"
#include "ui/graphics/text/UWrappedText.h"
#include "ui/views/controls/TextClipboard.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The style's alignment and word-wrap bits.
constexpr int32 kTextViewTextFlags = 0xFF;

} // namespace

UTextView::UTextView(const URect& frame, const char16* text, int32 style, UValue* value, int32 maxWidth)
    : UView(frame, text)
    , m_style(style)
    , m_value(value)
    , m_minWidth(frame.right - frame.left)
    , m_minHeight(frame.bottom - frame.top)
    , m_maxWidth(maxWidth)
{
    // Without a scheme the font stays default-constructed.
    if (UScheme* scheme = getScheme())
        m_font = scheme->getFont(UScheme::kLabelFont);
    if (m_value) {
        String valueText;
        m_value->toText(valueText);
        // The value's text replaces the text argument. The base version is called because it only
        // needs storing here, without the comparison and redraw of this class's setName.
        UView::setName(valueText.wideText());
        m_value->addDependent(this);
    }
    // Must come last: the measuring needs the font and the final text.
    if (m_style & kAutoSize)
        autoSize(0, 0);
}

UTextView::UTextView(const UTextView& other)
    : UView(other)
    , m_editRect(other.m_editRect)
    , m_font(other.m_font)
    , m_style(other.m_style)
    , m_target(other.m_target)
    , m_value(other.m_value)
    , m_minWidth(other.m_minWidth)
    , m_minHeight(other.m_minHeight)
    , m_maxWidth(other.m_maxWidth)
{
    // Registration belongs to the single view and is not copied with the pointer; without this the
    // copy would miss changes, and its destructor would remove a dependent that was never added.
    if (m_value)
        m_value->addDependent(this);
}

UTextView::~UTextView()
{
    if (m_value)
        m_value->removeDependent(this);
}

namespace {

// Set on the main thread only.
UTextView::EditDialogRunner g_editDialogRunner = nullptr;

} // namespace

void UTextView::setEditDialogRunner(EditDialogRunner runner)
{
    g_editDialogRunner = runner;
}

bool UTextView::onMouseDown(UPoint& p)
{
    // Until a runner is installed, a click on an editable view is treated like one on a plain
    // view.
    if (!(m_style & kEdit) || !g_editDialogRunner)
        return UView::onMouseDown(p);
    String text = getName();
    const URect where = m_editRect.isEmpty() ? URect(0, 0, getWidth(), getHeight()) : m_editRect;
    // A cancelled dialog still consumes the click, but leaves the text alone and tells the target
    // nothing.
    if (!g_editDialogRunner(where, TranslationTable::translateText(u"Edit"), m_font, text))
        return true;
    // Stored before the message goes out, so that a target reading the view's name finds the new
    // text.
    setName(text.wideText());
    if (m_target) {
        FMessage edited("Text Edit");
        edited.setObject("TextView", this, false);
        m_target->handleMessage(edited);
    }
    return true;
}

void UTextView::notify(CmObject* sender, int32 message)
{
    // Other senders and other messages of the value are ignored.
    if (!m_value || sender != m_value.get() || message != UValue::kChanged)
        return;
    String text;
    m_value->toText(text);
    setName(text.wideText());
}

int32 UTextView::handleMessage(FMessage& message)
{
    if (!(m_style & kEdit))
        return 0;
    if (message.isMessage("ContextMenu")) {
        UMenu* menu = UMenu::cast(message.getObject("Menu"));
        if (!menu)
            return 0;
        menu->addCommandItem(TranslationTable::translateText(u"Copy"), kCopyTag, this);
        return 2;
    }
    if (message.isMessage("MenuSelect") && message.getInt("Tag") == kCopyTag) {
        const char16* text = getName().wideText();
        // An empty text may come as a null pointer; the clipboard then gets an empty string.
        TextClipboard::setText(text ? text : u"");
        return 1;
    }
    return 0;
}

bool UTextView::draw(const URect& update)
{
    {
        // The inner block ends the port's life before the base class draws.
        UDrawPort port(this);
        port.setFont(m_font);
        Rect rect(0, 0, getWidth(), getHeight());
        // A copy, so that fitting the text for display cannot alter the name, which "Copy" puts on
        // the clipboard whole.
        String text = getName();
        if (m_style & kFitString)
            fitText(port, text, rect, TextFitMode::kAuto);
        // kEdit, kFitString and kAutoSize lie above 0xFF, so the mask keeps them from the text
        // drawing.
        int32 flags = m_style & kTextViewTextFlags;
        if (flags & ULabel::kWordWrap)
            UWrappedText::drawWrappedText(port, text.wideText(), rect, m_font, flags);
        else
            port.drawString(text.wideText(), rect, flags, 0);
    }
    return UView::draw(update);
}

void UTextView::setName(const char16* name)
{
    // Null counts as empty. An unchanged text returns here and costs no redraw.
    if (getName().compare(String(name ? name : u"")) == 0)
        return;
    UView::setName(name);
    redraw();
}

void UTextView::setFont(const UFont& font)
{
    m_font = font;
    if (m_style & kAutoSize)
        autoSize(0, 0);
}

bool UTextView::autoSize(int32, int32)
{
    Point size;
    UWrappedText::measureWrappedText(getName().wideText(), m_font, size);
    // With a maximum of 200, a text 500 wide is wrapped at 200 and the width becomes that of its
    // longest line, say 190. A text 150 wide keeps its measured size.
    if (m_maxWidth > 0 && m_maxWidth < size.x) {
        UWrappedText wrapped(getName().wideText(), Rect(0, 0, m_maxWidth, 10), m_font);
        size.x = wrapped.maxLineWidth();
        size.y = wrapped.countLines() * wrapped.getLineHeight();
    }
    const Rect& frame = getFrame();
    // The top left corner stays, and the view grows right and down. The least size is applied
    // last, so a least width of 300 wins over a maximum of 200.
    Rect r(frame.left, frame.top, frame.left + std::max(size.x, m_minWidth), frame.top + std::max(size.y, m_minHeight));
    if (r == frame)
        return true;
    return applyFrame(URect(r));
}

int32 UTextView::neededHeight(int32 width)
{
    return std::max(UWrappedText::measureWrappedHeight(getName().wideText(), width, m_font), m_minHeight);
}

void UTextView::onSize(const URect& oldClient)
{
    UView::onSize(oldClient);
    bool widthChanged = oldClient.right - oldClient.left != getWidth();
    if (!(m_style & kAutoSize)) {
        bool heightChanged = oldClient.bottom - oldClient.top != getHeight();
        // Wrapping depends on the width, so any change of it redraws. The height alone matters
        // here only for text aligned to the bottom edge.
        if (!getName().isEmpty() && (widthChanged || (heightChanged && (m_style & ULabel::kBottom))))
            redraw();
        return;
    }
    // A change of height alone stops here, so the correction below, which changes nothing but the
    // height, does not set off another.
    if (!widthChanged)
        return;
    Rect r = getFrame();
    r.bottom = r.top + neededHeight(getWidth());
    if (r != Rect(getFrame()))
        applyFrame(URect(r));
}

} // namespace Quillmark
