#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/controls/IPlatformTextEdit.h"
#include "ui/views/controls/TextEditBuffer.h"

namespace Quillmark {

class ITextEditOwner;
class UDrawPort;
class UControl;
struct UKeyCode;

// The single-line editor that a text edit opens over its text: its own buffer, caret,
// selection and undo, drawn by the framework in the owner's font and colours. Keys go to
// the owner first; what it leaves is edited here. An owner that masks its text (a password
// field) has it drawn as stars.
class MsTextEdit : public CmObject, public IPlatformTextEdit {
    QM_CLASS(MsTextEdit, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    enum Alignment : int32 {
        kLeft,
        kCenter,
        kRight,
    };

    // What a masked editor shows for each character.
    static constexpr char16 kMaskCharacter = u'*';

    MsTextEdit(UControl& owner, ITextEditOwner& host, const Rect& rect, const char16* text);
    MsTextEdit& operator=(const MsTextEdit&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;
    // An editor with the same owner, place, font, colours, text, selection and undo, which
    // are its own from then on; the owner keeps its source as its open editor.
    [[nodiscard]] CmObject* clone() const override { return new MsTextEdit(*this); }

    // IPlatformTextEdit.
    void setText(const char16* text) override;
    void getText(String& text) override;
    void setSelection(int32 start, int32 end) override;
    bool getSelection(int32& start, int32& end) override;

    // A key for the editor; true when it was taken (by the owner or the editor).
    bool keyDown(const UKeyCode& key);
    // A press at p (window coordinates) puts the caret at the nearest character boundary;
    // with extend the selection grows to it.
    bool mouseDown(const Point& p, bool extend);
    // The boundary nearest to x, in window coordinates.
    int32 positionAt(int32 x);
    // The owner draws the open editor over its text through its port: background, text,
    // selection and caret, in the owner's font and the editor's colours.
    void paint(UDrawPort& port);

    const Rect& getRect() const { return m_rect; }
    Alignment getAlignment() const { return m_alignment; }
    const UColor& getTextColor() const { return m_textColor; }
    const UColor& getBackgroundColor() const { return m_backgroundColor; }
    const TextEditBuffer& buffer() const { return m_buffer; }

private:
    MsTextEdit(const MsTextEdit&) = default;

    // The text as drawn: one kMaskCharacter per character when the owner masks it.
    std::u16string shownText();
    // The left edge of the text, by the alignment.
    int32 textLeft();
    void edited();

    UControl& m_owner;
    ITextEditOwner& m_host;
    Rect m_rect;
    Alignment m_alignment = kLeft;
    UFont m_font;
    UColor m_textColor;
    UColor m_backgroundColor;
    TextEditBuffer m_buffer { false };
};

// Opens the inline editor of owner over rect (window coordinates): the owner's value's
// text, all selected, with the focus. Null without a value, a window or an owner that
// answers ITextEditOwner.
OPtr<IPlatformTextEdit> openTextEditor(UControl& owner, const Rect& rect);

} // namespace Quillmark
