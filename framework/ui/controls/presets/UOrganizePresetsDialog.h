#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "ui/controls/dialogs/UModalDialog.h"

#include <vector>

namespace Quillmark {

class FPresetList;
class UStringList;

// The dialog that renames and deletes the presets of a list (its own presets, not those of
// its sub-lists). It works on a copy in memory and carries the changes out on the list,
// through the list's own rename and remove, only on "OK"; "Cancel" leaves the list as it
// was, also a folder list whose files the changes would touch.
class UOrganizePresetsDialog : public UModalDialog {
    QM_CLASS(UOrganizePresetsDialog, UModalDialog)
public:
    static constexpr int32 kOkTag = 96547;
    static constexpr int32 kCancelTag = 96548;
    static constexpr int32 kRenameTag = 96549;
    static constexpr int32 kDeleteTag = 96550;

    // list is not owned and must outlive the dialog; title null: "Organize Presets".
    UOrganizePresetsDialog(FPresetList* list, const char16* title);
    // A new dialog over the same list, from the list's present state.
    UOrganizePresetsDialog(const UOrganizePresetsDialog& other);
    UOrganizePresetsDialog& operator=(const UOrganizePresetsDialog&) = delete;
    ~UOrganizePresetsDialog() override;

    [[nodiscard]] CmObject* clone() const override { return new UOrganizePresetsDialog(*this); }

    // The buttons: "OK" applies the changes and closes, "Cancel" closes, "Rename" asks for
    // the selected row's new name, "Delete" deletes the selected rows.
    void notify(CmObject* changed, int32 message) override;

    UStringList* getListBox() const { return m_listBox; }
    FPresetList* getWorkingCopy() const { return m_workingCopy.get(); }

private:
    void build();
    void renameSelected();
    void deleteSelected();
    // The renames, then the removals of the copy, on the organized list.
    void applyChanges();

    FPresetList* m_organizedList;
    OPtr<FPresetList> m_workingCopy;
    // Belongs to the view tree.
    UStringList* m_listBox = nullptr;
    // The organized list's position of the preset of each row.
    std::vector<int32> m_rowPresets;
};

} // namespace Quillmark
