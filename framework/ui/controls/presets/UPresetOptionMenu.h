#pragma once

#include "ui/controls/optionmenu/UOptionMenu.h"

namespace Quillmark {

class UPresetListValue;
class UTextEdit;

// The option menu of a preset list value: shows the current preset, pops up the presets of
// a list with sub-lists as a menu of sub-menus, and lets Alt and a click rename a
// writable current preset in place.
class UPresetOptionMenu : public UOptionMenu {
    QM_CLASS(UPresetOptionMenu, UOptionMenu)
public:
    // Removes the rename edit, posted once the rename ended.
    static constexpr const char8* kRemoveRenameEdit = "Remove RenameEdit";

    UPresetOptionMenu(const URect& frame, uint32 style, UValue* value, const char16* title);
    // The option menu's copy, without a rename edit.
    UPresetOptionMenu(const UPresetOptionMenu& other);
    UPresetOptionMenu& operator=(const UPresetOptionMenu&) = delete;
    // An open rename edit goes with the menu.
    ~UPresetOptionMenu() override;

    [[nodiscard]] CmObject* clone() const override { return new UPresetOptionMenu(*this); }

    // Alt and a click inside the text area open the rename edit on a writable preset; a
    // list with sub-lists pops up the preset menu; the rest is the option menu's.
    bool onMouseDown(UPoint& p) override;
    // The rename edit having lost the focus renames the preset to its text; the edit is
    // removed by a posted kRemoveRenameEdit.
    void notify(CmObject* changed, int32 message) override;
    int32 handleMessage(FMessage& message) override;

    // The open rename edit, or null.
    UTextEdit* getRenameEdit() const { return m_renameEdit; }

private:
    UPresetListValue* presetValue();
    bool openRenameEdit(UPresetListValue& value);
    void closeRenameEdit();

    // A subview while it exists; the menu is its dependent until the rename.
    UTextEdit* m_renameEdit = nullptr;
};

} // namespace Quillmark
