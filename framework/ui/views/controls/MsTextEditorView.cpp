#include "ui/views/controls/MsTextEditorView.h"

#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/core/templates/Buffer.h"
#include "ui/views/controls/TextClipboard.h"
#include "ui/views/controls/UPlatformControl.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <cstring>

namespace Quillmark {

namespace {

bool isWordUnit(char16 unit)
{
    return unit == u'_' || (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || unit > 0x7F;
}

char16 folded(char16 unit)
{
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
    std::erase(result, u'\r');
    return result;
}

// Text out with its terminating zero, as 16-bit units or UTF-8 bytes.
void textTo(Buffer& buffer, const std::u16string& text, bool wide)
{
    buffer.setFillSize(0);
    if (wide) {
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
    int32 start = m_buffer.selectionStart();
    int32 end = m_buffer.selectionEnd();
    m_buffer.setText(std::move(units));
    m_buffer.select(start, end);
    invalidate();
}

void MsTextEditorView::getText(Buffer& buffer, bool wide)
{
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
        if ((flags & kWholeWord) && ((at > 0 && isWordUnit(content[at - 1])) || (end < content.size() && isWordUnit(content[end]))))
            continue;
        return static_cast<int32>(at);
    }
    return -1;
}

bool MsTextEditorView::find(const char16* text, int32 flags)
{
    std::u16string wanted = text ? text : u"";
    int32 from = m_buffer.selectionEnd();
    int32 found = findFrom(wanted, from, flags);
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
    return std::max(1, extent.bottom - extent.top);
}

void MsTextEditorView::scrollCaretIntoView()
{
    int32 shown = std::max(1, (getRect().bottom - getRect().top) / lineHeight());
    int32 line = m_buffer.lineFromPosition(m_buffer.caret());
    if (line < m_firstLine)
        m_firstLine = line;
    else if (line >= m_firstLine + shown)
        m_firstLine = line - shown + 1;
    m_firstLine = std::clamp(m_firstLine, 0, std::max(0, m_buffer.lineCount() - 1));
    if (m_wrap)
        return;
    // A line that does not wrap scrolls sideways so that the caret stays in view.
    int32 start = m_buffer.lineStart(line);
    UFont used = getFont() ? *getFont() : UFont();
    int32 column = m_buffer.caret() - start;
    int32 x = column > 0 ? used.getStringWidth(m_buffer.text().substr(start, column).c_str()) : 0;
    int32 width = std::max(1, getRect().right - getRect().left);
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
    edited();
    return true;
}

void MsTextEditorView::paintFace(UDrawPort& port, UScheme& scheme, const URect& rect)
{
    port.setBrush(UBrush(m_background));
    port.fillRect(rect);
    if (m_clientEdge)
        scheme.drawSunkenFrame(port, rect, false);
    Rect extent;
    port.getStringExtent(u"M", extent);
    int32 lineHeight = std::max(1, extent.bottom - extent.top);
    int32 selectionStart = m_buffer.selectionStart();
    int32 selectionEnd = m_buffer.selectionEnd();
    const int32 textLeft = rect.left - m_scrollX;
    for (int32 line = m_firstLine; line < m_buffer.lineCount(); ++line) {
        int32 top = rect.top + (line - m_firstLine) * lineHeight;
        if (top >= rect.bottom)
            break;
        int32 start = m_buffer.lineStart(line);
        std::u16string content = m_buffer.text().substr(start, m_buffer.lineEnd(line) - start);
        int32 from = std::clamp(selectionStart - start, 0, int32(content.size()));
        int32 to = std::clamp(selectionEnd - start, 0, int32(content.size()));
        if (from < to) {
            int32 left = textLeft + port.getStringWidth(content.substr(0, from).c_str());
            int32 right = textLeft + port.getStringWidth(content.substr(0, to).c_str());
            port.setBrush(scheme.getBrush(UScheme::kSelect));
            port.fillRect(Rect(left, top, right, top + lineHeight));
        }
        port.drawString(content.c_str(), Rect(textLeft, top, rect.right, top + lineHeight), 0, 0);
        int32 caret = m_buffer.caret();
        if (hasFocus() && caret >= start && caret <= start + int32(content.size())) {
            int32 x = textLeft + port.getStringWidth(content.substr(0, caret - start).c_str());
            port.setPen(scheme.getPen(UScheme::kText));
            port.moveTo(Point(x, top));
            port.lineTo(Point(x, top + lineHeight));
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
    if (!isEnabled() || !m_buffer.handleKey(key))
        return false;
    edited();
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
    UFont used = getFont() ? *getFont() : UFont();
    int32 line = std::clamp(m_firstLine + (p.y - getRect().top) / lineHeight(), 0, m_buffer.lineCount() - 1);
    int32 start = m_buffer.lineStart(line);
    std::u16string content = m_buffer.text().substr(start, m_buffer.lineEnd(line) - start);
    int32 x = p.x - getRect().left + m_scrollX;
    int32 best = 0;
    int32 bestDistance = std::abs(x);
    for (size_t i = 1; i <= content.size(); ++i) {
        int32 distance = std::abs(x - used.getStringWidth(content.substr(0, i).c_str()));
        if (distance < bestDistance) {
            best = static_cast<int32>(i);
            bestDistance = distance;
        }
    }
    m_buffer.moveTo(start + best, false);
    invalidate();
    return true;
}

} // namespace Quillmark
