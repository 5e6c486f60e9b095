#pragma once

#include "base/core/object/Types.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Quillmark {

struct UKeyCode;

// The text of a native editor: UTF-16 text, a caret and the selection's other end (the
// anchor), and a bounded undo history. Positions count UTF-16 units. A multi-line buffer
// separates lines with LF alone.
class TextEditBuffer {
public:
    // Undo steps kept; older ones are dropped.
    static constexpr size_t kUndoLimit = 500;

    explicit TextEditBuffer(bool multiLine);

    const std::u16string& text() const { return m_text; }
    // Replaces the text, caret at its end, nothing selected, history cleared.
    void setText(std::u16string text);

    int32 caret() const { return m_caret; }
    int32 selectionStart() const { return std::min(m_anchor, m_caret); }
    int32 selectionEnd() const { return std::max(m_anchor, m_caret); }
    bool hasSelection() const { return m_anchor != m_caret; }
    std::u16string selectedText() const;
    // end -1 (or beyond the text) selects to the end; start -1 removes the selection and
    // keeps the caret. The caret goes to end.
    void select(int32 start, int32 end);

    // Edits, each one undo step; false when nothing changed.
    bool replaceSelection(const std::u16string& text);
    bool deleteBackward();
    bool deleteForward();
    bool undo();
    bool redo();

    // The caret moves (extend keeps the anchor).
    void moveTo(int32 position, bool extend);

    // Lines (a single-line buffer has one): the line holding position, and the position
    // where a line starts, -1 for a line past the last.
    int32 lineFromPosition(int32 position) const;
    int32 lineStart(int32 line) const;
    int32 lineEnd(int32 line) const;
    int32 lineCount() const;

    // The editing keys: characters type, Backspace and Del delete, the arrows, Home and End
    // move (Shift extends), Ctrl+A selects all, Ctrl+Z undoes and Ctrl+Y redoes. Up and
    // Down, and Return or Enter as a line break, only in a multi-line buffer. False for
    // every other key.
    bool handleKey(const UKeyCode& key);

private:
    struct State {
        std::u16string text;
        int32 anchor;
        int32 caret;
    };

    int32 clamp(int32 position) const;
    void remember();
    void moveVertically(int32 lines, bool extend);

    bool m_multiLine;
    std::u16string m_text;
    int32 m_anchor = 0;
    int32 m_caret = 0;
    std::vector<State> m_undo;
    std::vector<State> m_redo;
};

} // namespace Quillmark
