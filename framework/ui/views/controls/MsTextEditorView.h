#pragma once

#include "ui/graphics/types/UColor.h"
#include "ui/views/controls/IPlatformTextEditor.h"
#include "ui/views/controls/MsControl.h"
#include "ui/views/controls/TextEditBuffer.h"
#include "ui/views/controls/TextEditorLayout.h"

namespace Quillmark {

struct UKeyCode;

// The native multi-line editor of a text editor view: its own LF-only buffer with caret,
// selection and undo, a search and the edit commands. Keys go to the owner first. With
// kWrapLines a text line wider than the editor is shown on several lines, and Up and Down
// move the caret by shown lines; otherwise lines scroll sideways.
class MsTextEditorView : public MsControl, public IPlatformTextEditor {
    QM_CLASS(MsTextEditorView, MsControl)
    QM_REFCOUNT_METHODS(MsControl)
public:
    // Options of the owner's style.
    static constexpr uint32 kClientEdge = 0x1;
    static constexpr uint32 kWrapLines = 0x2;
    // A text longer than this shows the wait cursor while it is set.
    static constexpr size_t kWaitCursorLength = 10000;

    MsTextEditorView(UPlatformControl& owner, const Rect& rect);

    // Its text, selection and undo are the copy's own from then on.
    [[nodiscard]] CmObject* clone() const override { return new MsTextEditorView(*this); }

    tresult queryInterface(const FUID& iid, void** obj) override;
    void setFont(const UFont& font) override;

    // IPlatformTextEditor.
    void setBackgroundColor(const UColor& colour) override;
    int32 getTextLength() override { return static_cast<int32>(m_buffer.text().size()); }
    void setText(const void* text, bool wide) override;
    void appendText(const char16* text) override;
    void getText(Buffer& buffer, bool wide) override;
    void setSelection(int32 start, int32 end) override { m_buffer.select(start, end); }
    void selectLine(int32 line) override;
    int32 lineFromChar(int32 position) override { return m_buffer.lineFromPosition(position); }
    bool getSelection(int32& start, int32& end) override;
    bool getSelectedText(Buffer& buffer, bool wide) override;
    // Scrolls the caret's line into view.
    void setCaret(int32 position) override;
    int32 getCaret() override { return m_buffer.selectionStart(); }
    bool find(const char16* text, int32 flags) override;
    bool editCommand(const char8* name) override;

    // Takes the focus for the owner and activates its window.
    void setFocus() override;

    // Keys and presses routed by the platform window; the owner sees the keys first.
    bool keyDown(const UKeyCode& key);
    bool keyUp(const UKeyCode& key);
    bool mouseDown(const Point& p) override;

    // The shown line at the top: the editor scrolls so that the caret stays in view.
    int32 getFirstVisibleLine() const { return m_firstLine; }
    // How far the lines are scrolled to the left, in pixels; 0 while lines wrap.
    int32 getScrollX() const { return m_scrollX; }
    bool wrapsLines() const { return m_wrap; }
    bool hasClientEdge() const { return m_clientEdge; }
    const UColor& getBackgroundColor() const { return m_background; }
    const std::u16string& text() const { return m_buffer.text(); }

protected:
    // The background, the lines in the control's font, the selection and the caret.
    void paintFace(UDrawPort& port, UScheme& scheme, const URect& rect) override;

private:
    // The match of text at or after from, -1 when none.
    int32 findFrom(const std::u16string& text, int32 from, int32 flags);
    void edited();
    // The height of a line in the control's font, at least 1.
    int32 lineHeight() const;
    // The shown lines of the text in the control's font, broken to its width while lines
    // wrap.
    TextEditorLayout& shownLines();
    // Up and Down while lines wrap: the caret goes to the nearest place on the shown line
    // above or below. False for other keys.
    bool moveByShownLine(const UKeyCode& key);
    // Moves the first shown line so that the caret's shown line lies within the control's height
    // and, while lines do not wrap, the lines sideways so that the caret lies within its width.
    void scrollCaretIntoView();

    TextEditBuffer m_buffer { true };
    TextEditorLayout m_layout;
    UColor m_background;
    int32 m_firstLine = 0;
    int32 m_scrollX = 0;
    bool m_wrap;
    bool m_clientEdge;
};

} // namespace Quillmark
