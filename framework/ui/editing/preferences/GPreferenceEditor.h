#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/controls/dialogs/UModalDialog.h"

#include <map>

namespace Quillmark {

class GPreferenceManager;
class GTree;
class GTreeEntry;
class GTreeView;
class PreferenceTreeInformer;
class UFrame;
class UPresetListValue;
class UStringValue;
class UTextDisplay;
class UView;

// The preference editor: the folders of the preference tree on the left, the page of the
// selected entry (one editor control per item, by sort key) on the right under the
// entry's path. "Apply" applies the edited items, "OK" also saves them and writes the
// Defaults file, "Defaults" resets the selected folder's items (in their controls), Cancel
// keeps what was applied. With the manager's presets, named presets of all (or only
// marked) preferences are stored in the preset list "Configurations". The position of the
// selected entry is kept in "PreferenceEditor"/"FocusEntry" for the next opening.
//
// The manager and its tree are borrowed and outlive the dialog; the pages are kept until
// the dialog goes. Main thread only, inside its modal run.
class GPreferenceEditor : public UModalDialog {
    QM_CLASS(GPreferenceEditor, UModalDialog)
public:
    enum Tag : int32 {
        kOk = 1,
        kCancel = -1,
        kApply = 1000,
        kDefaults = 1001,
        kStorePreset = 1002,
        kRenamePreset = 1003,
        kDeletePreset = 1004,
        kStoreMarkedOnly = 1005,
    };
    static constexpr const char8* kSettingsSection = "PreferenceEditor";
    static constexpr const char8* kFocusKey = "FocusEntry";
    static constexpr const char16* kPresetListName = u"Configurations";
    static constexpr const char16* kNoPage = u"Select an entry...";
    static constexpr int32 kStoreColumnWidth = 35;

    // focusPosition -1: the stored position.
    GPreferenceEditor(GPreferenceManager& manager, int32 focusPosition);
    GPreferenceEditor(const GPreferenceEditor&) = delete;
    GPreferenceEditor& operator=(const GPreferenceEditor&) = delete;
    // Ends every item's edit, stores the selected position, clears store marked only.
    ~GPreferenceEditor() override;

    // The dialog follows one tree: a copy is refused (null).
    [[nodiscard]] CmObject* clone() const override { return nullptr; }

    // Runs the editor modally over manager at focusPosition: the manager's opener.
    static void run(GPreferenceManager& manager, int32 focusPosition);

    // The tree view's selection shows the page; the buttons act by their tags.
    void notify(CmObject* sender, int32 message) override;
    // The "File" / "Preferences" action closes the dialog.
    int32 handleMessage(FMessage& message) override;

    void setStoreMarkedOnly(bool on);
    // The page of entry within area, null when it has none.
    OPtr<UView> buildPage(GTreeEntry* entry, const URect& area);
    void applyEdited();
    // Applies the edited items; with save the items are saved, the Defaults file written
    // and the dialog closed.
    void applyAll(bool save);
    void resetToDefaults();

    GTreeView* getTreeView() const { return m_treeView; }
    UView* getCurrentPage() const { return m_currentPage; }
    UTextDisplay* getTitleDisplay() const { return m_titleDisplay; }
    UPresetListValue* getPresetValue() const { return m_presetValue.get(); }
    // The entry selected in the tree view, or null.
    GTreeEntry* selectedEntry() const;
    // Selects entry in the tree view; its page follows.
    void selectEntry(GTreeEntry* entry);

private:
    void buildContent();
    void buildPresetGroup(int32 top);
    void buildButtons();
    void showSelectedPage();
    void forEachItem(void (*visit)(GTreeEntry&));
    UView* addButton(const URect& rect, int32 tag, const char16* title, uint16 attach);

    GPreferenceManager& m_manager;
    GTree& m_tree;
    IPtr<PreferenceTreeInformer> m_informer;
    GTreeView* m_treeView = nullptr;
    UFrame* m_mainFrame = nullptr;
    UFrame* m_pageContainer = nullptr;
    UView* m_currentPage = nullptr;
    UTextDisplay* m_titleDisplay = nullptr;
    IPtr<UStringValue> m_titleValue;
    OPtr<UPresetListValue> m_presetValue;
    std::map<GTreeEntry*, OPtr<UView>> m_pages;
    bool m_storeMarkedOnly = false;
};

} // namespace Quillmark
