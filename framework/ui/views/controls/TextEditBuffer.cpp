/*
 * Keeps the text, caret and anchor of an editor and turns keys into edits and caret moves. Typing,
 * deleting and line breaks all end in replaceSelection, which saves the old state through remember
 * before it touches the text. Undo and redo swap whole states between two stacks. Lines are not
 * stored but found by scanning for LF, so line queries cost time in proportion to the text.
 */
#include "ui/views/controls/TextEditBuffer.h"

#include "ui/views/input/UKeyCode.h"

#include <algorithm>

namespace Quillmark {

TextEditBuffer::TextEditBuffer(bool multiLine)
    : m_multiLine(multiLine)
{
}

void TextEditBuffer::setText(std::u16string text)
{
    // A single-line buffer must hold no LF, as the line functions would count it; replaceSelection
    // does the same to inserted text.
    if (!m_multiLine)
        std::replace(text.begin(), text.end(), u'\n', u' ');
    m_text = std::move(text);
    m_anchor = m_caret = static_cast<int32>(m_text.size());
    m_undo.clear();
    m_redo.clear();
}

int32 TextEditBuffer::clamp(int32 position) const
{
    return std::clamp(position, 0, static_cast<int32>(m_text.size()));
}

std::u16string TextEditBuffer::selectedText() const
{
    return m_text.substr(selectionStart(), selectionEnd() - selectionStart());
}

void TextEditBuffer::select(int32 start, int32 end)
{
    if (start < 0) {
        m_anchor = m_caret;
        return;
    }
    int32 length = static_cast<int32>(m_text.size());
    m_anchor = clamp(start);
    // The end may lie before the start, which leaves the caret at the front. In a text of 5 units,
    // select(0, -1) gives anchor 0 and caret 5, and select(4, 2) gives anchor 4 and caret 2.
    m_caret = end < 0 || end > length ? length : end;
}

void TextEditBuffer::moveTo(int32 position, bool extend)
{
    m_caret = clamp(position);
    if (!extend)
        m_anchor = m_caret;
}

// Must run before the text changes, since it copies the state to go back to. A new edit also makes
// the undone states unreachable, so redo is emptied.
void TextEditBuffer::remember()
{
    m_undo.push_back({ m_text, m_anchor, m_caret });
    if (m_undo.size() > kUndoLimit)
        m_undo.erase(m_undo.begin());
    m_redo.clear();
}

bool TextEditBuffer::replaceSelection(const std::u16string& text)
{
    std::u16string inserted = text;
    if (!m_multiLine)
        std::replace(inserted.begin(), inserted.end(), u'\n', u' ');
    // Nothing would change, so no undo step is spent and the redo states survive.
    if (!hasSelection() && inserted.empty())
        return false;
    remember();
    int32 start = selectionStart();
    m_text.replace(start, selectionEnd() - start, inserted);
    m_anchor = m_caret = start + static_cast<int32>(inserted.size());
    return true;
}

bool TextEditBuffer::deleteBackward()
{
    if (!hasSelection()) {
        if (m_caret == 0)
            return false;
        // Selecting the neighbouring unit lets replaceSelection do the deletion. With "abc" and
        // the caret at 3 the anchor becomes 2 and "c" goes; undo then brings "c" back selected,
        // because the anchor moved before the state was saved.
        m_anchor = m_caret - 1;
    }
    return replaceSelection(std::u16string());
}

bool TextEditBuffer::deleteForward()
{
    if (!hasSelection()) {
        if (m_caret >= static_cast<int32>(m_text.size()))
            return false;
        m_anchor = m_caret + 1;
    }
    return replaceSelection(std::u16string());
}

bool TextEditBuffer::undo()
{
    if (m_undo.empty())
        return false;
    m_redo.push_back({ m_text, m_anchor, m_caret });
    State state = std::move(m_undo.back());
    m_undo.pop_back();
    m_text = std::move(state.text);
    m_anchor = state.anchor;
    m_caret = state.caret;
    return true;
}

bool TextEditBuffer::redo()
{
    if (m_redo.empty())
        return false;
    // Pushed directly rather than through remember, which would empty the redo stack that is being
    // walked.
    m_undo.push_back({ m_text, m_anchor, m_caret });
    State state = std::move(m_redo.back());
    m_redo.pop_back();
    m_text = std::move(state.text);
    m_anchor = state.anchor;
    m_caret = state.caret;
    return true;
}

int32 TextEditBuffer::lineFromPosition(int32 position) const
{
    position = clamp(position);
    return static_cast<int32>(std::count(m_text.begin(), m_text.begin() + position, u'\n'));
}

int32 TextEditBuffer::lineStart(int32 line) const
{
    if (line < 0)
        return -1;
    size_t start = 0;
    for (int32 i = 0; i < line; ++i) {
        size_t next = m_text.find(u'\n', start);
        if (next == std::u16string::npos)
            return -1;
        start = next + 1;
    }
    return static_cast<int32>(start);
}

int32 TextEditBuffer::lineEnd(int32 line) const
{
    int32 start = lineStart(line);
    if (start < 0)
        return -1;
    size_t end = m_text.find(u'\n', start);
    return end == std::u16string::npos ? static_cast<int32>(m_text.size()) : static_cast<int32>(end);
}

int32 TextEditBuffer::lineCount() const
{
    return lineFromPosition(static_cast<int32>(m_text.size())) + 1;
}

void TextEditBuffer::moveVertically(int32 lines, bool extend)
{
    int32 line = lineFromPosition(m_caret);
    // The column is taken afresh on each move, so a short line on the way shortens it for good. In
    // "abcd\nx\nefgh", Down from 3 lands at 6, the end of "x", and Down again at 8, not 10.
    int32 column = m_caret - lineStart(line);
    int32 target = std::clamp(line + lines, 0, lineCount() - 1);
    int32 start = lineStart(target);
    moveTo(std::min(start + column, lineEnd(target)), extend);
}

bool TextEditBuffer::handleKey(const UKeyCode& key)
{
    bool shift = key.modifiers & UKeyCode::kShift;
    bool ctrl = key.modifiers & UKeyCode::kCtrl;
    // These shortcuts count as handled even when there is nothing to undo or redo.
    if (ctrl && !(key.modifiers & UKeyCode::kAlt)) {
        switch (key.character) {
        case u'a':
        case u'A':
            select(0, -1);
            return true;
        case u'z':
        case u'Z':
            undo();
            return true;
        case u'y':
        case u'Y':
            redo();
            return true;
        default:
            break;
        }
    }
    switch (key.virtualKey) {
    case UKeyCode::kBackspaceKey:
        deleteBackward();
        return true;
    case UKeyCode::kDeleteKey:
        deleteForward();
        return true;
    case UKeyCode::kLeftKey:
        // Without Shift an arrow collapses a selection to its edge instead of moving on: with 2 to
        // 5 selected, Left goes to 2 and Right to 5. Moves past either end of the text are clamped
        // by moveTo.
        moveTo(hasSelection() && !shift ? selectionStart() : m_caret - 1, shift);
        return true;
    case UKeyCode::kRightKey:
        moveTo(hasSelection() && !shift ? selectionEnd() : m_caret + 1, shift);
        return true;
    case UKeyCode::kHomeKey:
        moveTo(m_multiLine && !ctrl ? lineStart(lineFromPosition(m_caret)) : 0, shift);
        return true;
    case UKeyCode::kEndKey:
        moveTo(m_multiLine && !ctrl ? lineEnd(lineFromPosition(m_caret)) : static_cast<int32>(m_text.size()), shift);
        return true;
    case UKeyCode::kUpKey:
    case UKeyCode::kDownKey:
        if (!m_multiLine)
            return false;
        moveVertically(key.virtualKey == UKeyCode::kUpKey ? -1 : 1, shift);
        return true;
    case UKeyCode::kReturnKey:
    case UKeyCode::kEnterKey:
        if (!m_multiLine)
            return false;
        replaceSelection(u"\n");
        return true;
    default:
        break;
    }
    // Control characters and Ctrl or Alt combinations are not typed; false leaves them to the
    // caller.
    if (key.character < 0x20 || ctrl || (key.modifiers & UKeyCode::kAlt))
        return false;
    replaceSelection(std::u16string(1, key.character));
    return true;
}

} // namespace Quillmark
