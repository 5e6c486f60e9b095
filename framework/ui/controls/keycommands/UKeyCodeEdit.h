#pragma once

#include "ui/controls/edit/UTextEdit.h"
#include "ui/views/input/UKeyCode.h"

namespace Quillmark {

// The field of the key command editor that captures a key: a key pressed while it has the
// focus becomes its key (a letter in upper case), its text the key's translated name, and
// its dependents hear of the change. The keys that move the focus or call for help (Tab,
// Shift+Tab, PgUp, PgDown, F1) and a modifier key pressed alone are refused, so they keep
// their usual meaning. It never opens the inline editor: gaining or losing the focus swaps
// its text and background colours instead. Main thread only.
class UKeyCodeEdit : public UTextEdit {
    QM_CMOBJECT_CLASS(UKeyCodeEdit, UTextEdit)
public:
    UKeyCodeEdit() = default;
    explicit UKeyCodeEdit(const URect& rect);
    // The copy shares the value and copies the key.
    UKeyCodeEdit(const UKeyCodeEdit& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UKeyCodeEdit(*this); }

    bool onKeyDown(const UKeyCode& key) override;
    void onFocus() override;
    void onFocusLost() override;

    const UKeyCode& getKey() const { return m_key; }
    // Takes key (an empty one empties the field) and tells the dependents.
    void setKey(const UKeyCode& key);
    // The translated name of the captured key; empty without one.
    void getKeyText(String& text) const;

private:
    void swapColors();

    UKeyCode m_key;
};

} // namespace Quillmark
