#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/files/FNPath.h"
#include "ui/controls/dialogs/FileDialogFilters.h"
#include "ui/controls/dialogs/UModalDialog.h"

#include <vector>

namespace Quillmark {

class UFileSelector;
class UIntValue;
class UStringListValue;
class UStringValue;

// The file and folder dialog that a UFileSelector runs: the folder it looks in, a list of
// that folder's folders and of the files the chosen type filter shows, a file-name field,
// the type menu, Up, New Folder, OK and Cancel, and the selector's accessory view below.
// Picking a folder in the list enters it, picking a file puts its name in the field; each
// reports to the selector's callback. OK turns the field into the selector's results (the
// open kinds take several quoted names, the save kind asks before replacing a file); the
// folder kind answers the folder looked in, or the folder the field names inside it.
//
// Where the user left it is kept as "Location" in the preference section
// "UFileSelector"; a stored place that does not lie inside the screen shrunk by
// kLocationMargin at its right and bottom is ignored and the dialog opens centred.
// Scripted runs (ModalAnswerPolicy) act on it through enterFolder, setFileName and
// selectFilter before OK answers.
//
// The dialog borrows its selector, which outlives it.
class UFileDialog : public UModalDialog {
    QM_CLASS(UFileDialog, UModalDialog)
public:
    static constexpr const char8* kSettingsSection = "UFileSelector";
    static constexpr const char8* kLocationKey = "Location";
    static constexpr int32 kLocationMargin = 5;

    explicit UFileDialog(UFileSelector& selector);
    UFileDialog(const UFileDialog&) = delete;
    UFileDialog& operator=(const UFileDialog&) = delete;
    ~UFileDialog() override;

    // Refused: a dialog is bound to its one run.
    [[nodiscard]] CmObject* clone() const override { return nullptr; }

    // The buttons, the list, the type menu.
    void notify(CmObject* sender, int32 message) override;
    // Keeps the place before the window goes.
    void closeNow() override;

    // Runs it modally; true when it was confirmed with a result.
    bool run();

    // Lists folder and reports it; false when it is no folder that exists.
    bool enterFolder(const FNPath& folder);
    // One level up; false at the root.
    bool goUp();
    // Makes a new folder "New Folder" (numbered when taken) in the folder looked in and
    // enters it.
    bool makeNewFolder();
    // The file-name field: a name in the folder looked in, a full path, or for the kind
    // that opens several files names in double quotation marks.
    void setFileName(const char16* text);
    // Chooses the type filter; false outside the list.
    bool selectFilter(int32 index);
    // What OK does; true when the dialog closed confirmed.
    bool confirm();

    const FNPath& getFolder() const { return m_folder; }
    const FileDialogFilters& getFilters() const { return m_filters; }
    int32 getFilterIndex() const;
    // The list's rows: folders end with "/".
    std::vector<String> listedNames() const;
    bool isConfirmed() const { return m_confirmed; }

private:
    enum Tag : int32 {
        kOkTag = 1,
        kCancelTag = -1,
        kUpTag = 10,
        kNewFolderTag,
        kListTag,
        kTypeTag,
    };

    void build();
    void addButton(const URect& frame, const char16* title, int32 tag, bool isDefault);
    void fillList();
    void updateCaption();
    void restoreLocation();
    void pickRow(int32 row);
    // The names in the field: the quoted ones, else the whole text as one.
    std::vector<String> fieldNames() const;
    // name in the folder looked in, or name itself when it is a full path.
    FNPath resolve(const String& name, uint16 kind) const;
    bool confirmFiles();
    bool confirmFolder();
    // The chosen filter's file type and its index among the selector's types, or -1.
    int32 chosenTypeIndex() const;
    // Whether the user lets the file at path be replaced.
    static bool mayReplace(FNPath& path);

    UFileSelector& m_selector;
    FileDialogFilters m_filters;
    FNPath m_folder { FPath::kFolder };
    String m_baseTitle;
    OPtr<UStringValue> m_name;
    OPtr<UStringListValue> m_rows;
    OPtr<UStringListValue> m_types;
    OPtr<UStringValue> m_lookIn;
    // What each row names, in row order.
    std::vector<IPtr<FNPath>> m_entries;
    bool m_confirmed = false;
    bool m_filling = false;
};

// The open and save dialog of the selector's kind; true when it was confirmed.
bool runFileDialog(UFileSelector& selector);
// The folder dialog; true when a folder was chosen.
bool runFolderDialog(UFileSelector& selector);

} // namespace Quillmark
