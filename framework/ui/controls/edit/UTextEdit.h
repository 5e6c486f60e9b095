#pragma once

#include "base/core/object/OPtr.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/views/controls/ITextEditOwner.h"
#include "ui/views/controls/MsTextEdit.h"

namespace Quillmark {

// A text display that the user edits in place: on a click or when it gets the keyboard
// focus, the inline editor opens over its text area; Return, Enter, Escape and the loss of
// the focus close it, and the typed text goes to the value through the value's text
// conversion, bracketed by begin and end of an edit when the value takes edit messages.
// At most one text edit of the desktop is open at a time; the desktop knows it.
//
// The edit owns its open editor; the editor offers every key to the edit first. Keys and
// wheel messages go to the auto-completion first (UAutoCompleteController), which the end
// of editing closes.
class UTextEdit : public UTextDisplay, public ITextEditOwner {
    QM_CMOBJECT_CLASS(UTextEdit, UTextDisplay)
    QM_REFCOUNT_METHODS(UTextDisplay)
public:
    // Style bits besides those of the text display.
    static constexpr uint32 kImmediate = 0x80000;
    static constexpr uint32 kAlwaysNotify = 0x100000;
    static constexpr uint32 kCloseOnReturnEscape = 0x200000;
    // Marks a password field (UPasswordDisplay).
    static constexpr uint32 kPassword = 0x400000;
    static constexpr uint32 kNoFocusRightClick = 0x800000;
    // The change the edit tells its dependents when its editor closed.
    static constexpr int32 kEditorClosed = 1;

    // No editor open; used when the class is created by name.
    UTextEdit() = default;
    // On a new string value holding text.
    UTextEdit(const URect& rect, uint32 style, const char16* text, const char16* title, int32 displayWidth);
    UTextEdit(const URect& rect, uint32 style, UValue* value, const char16* title, int32 displayWidth);
    // Shares the value; the copy starts with no editor.
    UTextEdit(const UTextEdit& other);
    ~UTextEdit() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UTextEdit(*this); }

    // A change of the value while the editor is open replaces the editor's text when the
    // two differ.
    void notify(CmObject* sender, int32 message) override;
    // "SyncValue" writes the editor's text to the value; while the editor is open the edit
    // commands of menus are taken.
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    bool onMouseDown(UPoint& p) override;
    bool onKeyDown(const UKeyCode& key) override;
    void onFocus() override;
    void onFocusLost() override;
    // An open editor closes without a commit.
    bool removed(UView* parent) override;
    // Ignored while the editor is open.
    void setValueObject(UValue* value) override;
    // Also updates whether the edit takes the focus and right clicks.
    void setStyle(uint32 style) override;
    // The editor's text while it is open.
    void getText(String& text) override;
    // Into the editor while it is open, else committed to the value.
    void setText(const char16* text) override;

    // With "immediate" the editor's text goes to the value (without edit messages); the
    // editor calls it after each change of its text.
    virtual void commitWhileTyping();

    // Opens the editor over the text area; false when it is open already, the edit is in
    // no window or the editor cannot be made.
    bool openEditField();
    // Closes the editor; with commit its text goes to the value by the style's rules.
    void closeEditField(bool commit, bool byKey);
    // The text goes to the value, with edit messages, unless the value is disabled.
    void commitText(const char16* text);
    bool isEditing() const { return m_field != nullptr; }
    // The open editor, borrowed; null while closed.
    MsTextEdit* getEditField() const { return m_field.get(); }
    // True while a commit caused by Return or Enter runs.
    static bool isCommittingByKey();

    // ITextEditOwner.
    int32 getTextMargin() override { return getTextInset(); }
    uint32 getTextAlignment() override;
    void getTextFont(UFont& font) override;
    void getTextBackground(UColor& colour) override;
    bool isEditorOpen() override { return isEditing(); }
    void textChanged() override { commitWhileTyping(); }
    // A password field's open editor shows stars.
    bool masksText() override { return (getStyle() & kPassword) != 0; }

private:
    void start();
    void applyFocusRule();
    // The value when it may be written (it is enabled), else null.
    UValue* writableValue();
    // The field's place in window coordinates.
    Rect editFieldRect();
    bool handleKey(const UKeyCode& key);
    void closeByKey(const UKeyCode& key);
    void cancelByKey();
    bool stepValue(bool up, const UKeyCode& key);
    bool moveFocusByKeyCommand(const UKeyCode& key);
    bool writeOnClose(const String& text, bool byKey);
    void commitFromField(const String& text, bool byKey);
    void forgetAsEditingView();

    OPtr<MsTextEdit> m_field;
    // Set while the editor offers a key to the edit.
    bool m_inField = false;
};

} // namespace Quillmark
