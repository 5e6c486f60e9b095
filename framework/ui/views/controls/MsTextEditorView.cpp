/*
 * Keeps a multi-line text in a buffer, lays it out in the control's font and draws the shown lines
 * with selection and caret. Text that is set or appended passes textFrom(), which drops CR, so its
 * positions count a line break as one unit. Keys, edit commands, find() and setCaret() work on the
 * buffer, then scroll the caret into view and repaint. Painting, presses and caret scrolling share
 * m_firstLine and m_scrollX, and get their lines from shownLines(), which updates the layout
 * first.
 */
#include "ui/views/controls/MsTextEditorView.h"

#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/core/templates/Buffer.h"
#include "ui/views/controls/TextClipboard.h"
#include "ui/views/controls/UPlatformControl.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <cstring>

namespace Quillmark {

namespace {

// The lines are drawn from the left edge of their row.
constexpr int32 kLeftAligned = 0x1;

bool isWordUnit(char16 unit)
{
    // Every unit above 0x7F counts as part of a word, punctuation included, so only ASCII
    // characters can bound a whole-word match.
    return unit == u'_' || (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || unit > 0x7F;
}

char16 folded(char16 unit)
{
    // Only A to Z are folded; accented capitals still differ from their small letters when case is
    // ignored.
    return unit >= u'A' && unit <= u'Z' ? char16(unit - u'A' + u'a') : unit;
}

// The wait cursor for the scope of setting a long text (or while one already shows), on
// the main thread only.
class WaitCursorScope {
public:
    explicit WaitCursorScope(size_t length)
    {
        IViewDesktop* desktop = viewDesktop();
        IViewEventController* controller = viewEventController();
        if (!desktop || (controller && !controller->isUIThread()))
            return;
        // Read before the cursor is changed, so that the destructor can restore it. A length of
        // 10000 does not bring up the cursor, 10001 does. On an early return m_desktop stays null
        // and the destructor does nothing.
        m_previous = desktop->isWaitCursorShown();
        if (!m_previous && length <= MsTextEditorView::kWaitCursorLength)
            return;
        m_desktop = desktop;
        desktop->setWaitCursor(true, nullptr);
    }
    ~WaitCursorScope()
    {
        if (m_desktop)
            m_desktop->setWaitCursor(m_previous, nullptr);
    }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    IViewDesktop* m_desktop = nullptr;
    bool m_previous = false;
};

// Text in, without CR.
std::u16string textFrom(const void* text, bool wide)
{
    std::u16string result;
    if (!text)
        return result;
    if (wide) {
        result = static_cast<const char16*>(text);
    } else {
        String converted(static_cast<const char8*>(text));
        converted.toWideString(kCodePageUtf8);
        if (const char16* units = converted.wideText())
            result = units;
    }
    // "a\r\nb" shrinks from 4 units to 3, so positions a caller worked out on CRLF text do not fit
    // the buffer. A CR without LF vanishes and leaves no line break.
    std::erase(result, u'\r');
    return result;
}

// Text out with its terminating zero, as 16-bit units or UTF-8 bytes.
void textTo(Buffer& buffer, const std::u16string& text, bool wide)
{
    buffer.setFillSize(0);
    if (wide) {
        // The size is in bytes and includes the terminating zero: "ab" puts (2 + 1) * 2 = 6 bytes.
        buffer.put(text.data(), static_cast<uint32>((text.size() + 1) * sizeof(char16)));
        return;
    }
    String converted(text.c_str());
    converted.toMultiByte(kCodePageUtf8);
    const char8* bytes = converted.narrowText();
    buffer.put(bytes ? bytes : "", static_cast<uint32>(std::strlen(bytes ? bytes : "") + 1));
}

} // namespace

MsTextEditorView::MsTextEditorView(UPlatformControl& owner, const Rect& rect)
    : MsControl(owner, rect)
    , m_wrap(owner.getStyle() & kWrapLines)
    , m_clientEdge(owner.getStyle() & kClientEdge)
{
}

tresult MsTextEditorView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPlatformTextEditor>(iid, this, obj))
        return kResultOk;
    return MsControl::queryInterface(iid, obj);
}

void MsTextEditorView::setFont(const UFont& font)
{
    MsControl::setFont(font);
    invalidate();
}

void MsTextEditorView::setBackgroundColor(const UColor& colour)
{
    m_background = colour;
    invalidate();
}

void MsTextEditorView::setText(const void* text, bool wide)
{
    std::u16string units = textFrom(text, wide);
    // Built before the move below empties units, and kept to the end of the method so that the
    // cursor covers the whole change.
    WaitCursorScope waiting(units.size());
    m_buffer.setText(std::move(units));
    m_buffer.moveTo(0, false);
    m_firstLine = 0;
    m_scrollX = 0;
    invalidate();
}

void MsTextEditorView::appendText(const char16* text)
{
    std::u16string units = m_buffer.text() + textFrom(text, true);
    // The buffer gets a whole new text, so the selection is saved first and set again afterwards.
    // The scroll position is not touched: appending does not move the view.
    int32 start = m_buffer.selectionStart();
    int32 end = m_buffer.selectionEnd();
    m_buffer.setText(std::move(units));
    m_buffer.select(start, end);
    invalidate();
}

void MsTextEditorView::getText(Buffer& buffer, bool wide)
{
    // With no text the caller's buffer is left as it came; not even a terminating zero is written.
    if (m_buffer.text().empty())
        return;
    textTo(buffer, m_buffer.text(), wide);
}

bool MsTextEditorView::getSelection(int32& start, int32& end)
{
    start = m_buffer.selectionStart();
    end = m_buffer.selectionEnd();
    return true;
}

bool MsTextEditorView::getSelectedText(Buffer& buffer, bool wide)
{
    if (!m_buffer.hasSelection())
        return false;
    textTo(buffer, m_buffer.selectedText(), wide);
    return buffer.getFillSize() != 0;
}

void MsTextEditorView::selectLine(int32 line)
{
    int32 start = m_buffer.lineStart(line);
    int32 next = m_buffer.lineStart(line + 1);
    int32 end = next - 1;
    if (start < end)
        m_buffer.select(start, end);
    else
        m_buffer.select(start, start + 1);
}

int32 MsTextEditorView::findFrom(const std::u16string& text, int32 from, int32 flags)
{
    const std::u16string& content = m_buffer.text();
    if (text.empty() || text.size() > content.size())
        return -1;
    for (size_t at = static_cast<size_t>(from); at + text.size() <= content.size(); ++at) {
        bool same = true;
        for (size_t i = 0; i < text.size() && same; ++i) {
            char16 a = content[at + i];
            char16 b = text[i];
            same = (flags & kMatchCase) ? a == b : folded(a) == folded(b);
        }
        if (!same)
            continue;
        size_t end = at + text.size();
        // Both neighbours must be no word units; the ends of the text count as boundaries.
        // Searching "cat" in "concat cat" skips index 3, which follows an n, and finds index 7.
        if ((flags & kWholeWord) && ((at > 0 && isWordUnit(content[at - 1])) || (end < content.size() && isWordUnit(content[end]))))
            continue;
        return static_cast<int32>(at);
    }
    return -1;
}

bool MsTextEditorView::find(const char16* text, int32 flags)
{
    std::u16string wanted = text ? text : u"";
    // Starting behind the selection makes a repeated search go on to the next match instead of
    // finding the selected one again.
    int32 from = m_buffer.selectionEnd();
    int32 found = findFrom(wanted, from, flags);
    // The second pass covers the whole text, so a sole match that is already selected is found
    // again. From 0 the first pass has already seen everything.
    if (found < 0 && from != 0)
        found = findFrom(wanted, 0, flags);
    if (found < 0)
        return false;
    m_buffer.select(found, found + static_cast<int32>(wanted.size()));
    scrollCaretIntoView();
    invalidate();
    return true;
}

void MsTextEditorView::setCaret(int32 position)
{
    m_buffer.moveTo(position, false);
    scrollCaretIntoView();
    invalidate();
}

void MsTextEditorView::edited()
{
    scrollCaretIntoView();
    invalidate();
}

int32 MsTextEditorView::lineHeight() const
{
    UFont used = getFont() ? *getFont() : UFont();
    Rect extent;
    used.getStringExtent(u"M", extent);
    // At least 1, because scrollCaretIntoView() and mouseDown() divide by it.
    return std::max(1, extent.bottom - extent.top);
}

TextEditorLayout& MsTextEditorView::shownLines()
{
    // A width of 0 stands for lines that do not wrap, so a wrapping editor without any width
    // passes 1 instead.
    int32 width = m_wrap ? std::max(1, getRect().right - getRect().left) : 0;
    m_layout.update(m_buffer.text(), getFont() ? *getFont() : UFont(), width);
    return m_layout;
}

void MsTextEditorView::scrollCaretIntoView()
{
    TextEditorLayout& lines = shownLines();
    int32 shown = std::max(1, (getRect().bottom - getRect().top) / lineHeight());
    int32 line = lines.lineOf(m_buffer.caret());
    if (line < m_firstLine)
        m_firstLine = line;
    else if (line >= m_firstLine + shown)
        m_firstLine = line - shown + 1;
    m_firstLine = std::clamp(m_firstLine, 0, lines.count() - 1);
    if (m_wrap)
        return;
    // A line that does not wrap scrolls sideways so that the caret stays in view.
    int32 x = lines.xOf(line, m_buffer.caret());
    int32 width = std::max(1, getRect().right - getRect().left);
    // The same sideways: at width 200 and no scroll, a caret at x 250 gives 250 - 200 + 1 = 51 and
    // lands on the last visible pixel, 199.
    if (x < m_scrollX)
        m_scrollX = x;
    else if (x >= m_scrollX + width)
        m_scrollX = x - width + 1;
}

bool MsTextEditorView::editCommand(const char8* name)
{
    if (!name)
        return false;
    std::string command = name;
    if (command == "Undo")
        m_buffer.undo();
    else if (command == "Redo")
        m_buffer.redo();
    else if (command == "Cut") {
        if (m_buffer.hasSelection())
            TextClipboard::setText(m_buffer.selectedText());
        // This removes the selected text, so it has to follow the copy to the clipboard.
        m_buffer.replaceSelection(std::u16string());
    } else if (command == "Copy") {
        if (m_buffer.hasSelection())
            TextClipboard::setText(m_buffer.selectedText());
    } else if (command == "Paste")
        m_buffer.replaceSelection(TextClipboard::getText());
    else if (command == "Select All")
        m_buffer.select(0, -1);
    else if (command == "Select None")
        m_buffer.select(-1, -1);
    else
        return false;
    // Reached by every known command, also one that found nothing to do; an unknown name has
    // returned false before any repaint.
    edited();
    return true;
}

void MsTextEditorView::paintFace(UDrawPort& port, UScheme& scheme, const URect& rect)
{
    port.setBrush(UBrush(m_background));
    port.fillRect(rect);
    if (m_clientEdge)
        scheme.drawSunkenFrame(port, rect, false);
    TextEditorLayout& lines = shownLines();
    const int32 height = lineHeight();
    const int32 caretLine = lines.lineOf(m_buffer.caret());
    const int32 textLeft = rect.left - m_scrollX;
    for (int32 line = m_firstLine; line < lines.count(); ++line) {
        int32 top = rect.top + (line - m_firstLine) * height;
        if (top >= rect.bottom)
            break;
        const TextEditorLayout::Line& shown = lines.line(line);
        int32 from = std::clamp(m_buffer.selectionStart(), shown.start, shown.end);
        int32 to = std::clamp(m_buffer.selectionEnd(), shown.start, shown.end);
        if (from < to) {
            port.setBrush(scheme.getBrush(UScheme::kSelect));
            port.fillRect(Rect(textLeft + lines.xOf(line, from), top, textLeft + lines.xOf(line, to), top + height));
        }
        std::u16string content = m_buffer.text().substr(shown.start, shown.end - shown.start);
        port.drawString(content.c_str(), Rect(textLeft, top, rect.right, top + height), kLeftAligned, 0);
        if (hasFocus() && line == caretLine) {
            int32 x = textLeft + lines.xOf(line, m_buffer.caret());
            port.setPen(scheme.getPen(UScheme::kText));
            port.moveTo(Point(x, top));
            port.lineTo(Point(x, top + height));
        }
    }
}

void MsTextEditorView::setFocus()
{
    IPtr<UPlatformControl> owner = &getOwner();
    MsControl::setFocus();
    if (UWindow* window = owner->getWindow())
        window->activate();
}

bool MsTextEditorView::keyDown(const UKeyCode& key)
{
    IPtr<UPlatformControl> owner = &getOwner();
    if (owner->onKeyDown(key))
        return true;
    // The shown-line move is tried first, since the buffer knows nothing of the wrapped layout.
    // The owner has had the key by now, even if the editor is disabled.
    if (!isEnabled() || !(moveByShownLine(key) || m_buffer.handleKey(key)))
        return false;
    edited();
    return true;
}

bool MsTextEditorView::moveByShownLine(const UKeyCode& key)
{
    bool up = key.virtualKey == UKeyCode::kUpKey;
    if (!m_wrap || (!up && key.virtualKey != UKeyCode::kDownKey))
        return false;
    TextEditorLayout& lines = shownLines();
    int32 caret = m_buffer.caret();
    int32 line = lines.lineOf(caret);
    int32 target = std::clamp(line + (up ? -1 : 1), 0, lines.count() - 1);
    m_buffer.moveTo(lines.positionAt(target, lines.xOf(line, caret)), key.modifiers & UKeyCode::kShift);
    return true;
}

bool MsTextEditorView::keyUp(const UKeyCode& key)
{
    IPtr<UPlatformControl> owner = &getOwner();
    return owner->onKeyUp(key);
}

bool MsTextEditorView::mouseDown(const Point& p)
{
    if (!isEnabled() || !isVisible() || !getRect().pointInside(p))
        return false;
    UPlatformControl& owner = getOwner();
    if (!owner.hasFocus())
        owner.takeFocus();
    // Fetched after takeFocus(), so the layout matches whatever the focus change left behind.
    TextEditorLayout& lines = shownLines();
    int32 line = std::clamp(m_firstLine + (p.y - getRect().top) / lineHeight(), 0, lines.count() - 1);
    m_buffer.moveTo(lines.positionAt(line, p.x - getRect().left + m_scrollX), false);
    invalidate();
    return true;
}

} // namespace Quillmark
