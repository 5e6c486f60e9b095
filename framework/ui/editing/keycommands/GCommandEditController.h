#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/controls/presets/IPresetDataHandler.h"
#include "ui/skins/dialogs/UDialogController.h"

namespace Quillmark {

class FAttributes;
class GCommand;
class GCommandInformer;
class GCommandManager;
class GMacroCommand;
class GMacroCommandInformer;
class GTreeEntry;
class GTreeView;
class UKeyCodeEdit;
class UListBox;
class UPresetController;
class UStringListValue;
class UValueContainer;

// The controller of the key command editor, the dialog of the skin template "KeyCommands":
// the command tree ("commandTree") with the keys of each command and a Store column, the
// keys of the selected command ("keyList"), the key capture field ("keyInput"), the macro
// tree ("macroView") with its controls ("macroControls", shown by "showMacros"), the
// alternate key command sets ("altKeySetList") and the key command presets ("Preset").
// Its values (see Tag) run the editor's commands; a key owned by another command is
// moved only when the user agrees. "ok" closes the dialog and writes the "Key Commands"
// file; a controller that changed something updates the menus' keys and macro menus as
// it goes.
//
// The manager is borrowed and outlives the controller; the views are the dialog's and are
// only used while it is open. Main thread only.
class GCommandEditController : public UDialogController, public IPresetDataHandler {
    QM_CLASS(GCommandEditController, UDialogController)
public:
    static constexpr const char8* kTemplateName = "KeyCommands";
    static constexpr uint32 kDialogStyle = 0x3001;
    static constexpr const char16* kTitle = u"Key Commands";
    static constexpr const char16* kNewMacroName = u"New Command";
    static constexpr const char16* kReassignQuestion
        = u"\"%s\" is already used as key command by \"%s->%s\".\nDo you want to reassign this existing key command?";
    static constexpr const char16* kRemoveKeyQuestion = u"Do you want to remove this key command\n\"%s\" ?";
    static constexpr const char16* kResetAllQuestion = u"Do you want to reset all key commands?";
    static constexpr const char16* kRemoveSetQuestion = u"Do you want to remove this key command set?";
    static constexpr const char16* kMacroUsedQuestion
        = u"This macro is used in another macro ('%s'). Deleting it will remove it from that macro as well.";
    static constexpr const char16* kNotInMacro = u"This command is not allowed to be used in a macro!";

    enum Tag : int32 {
        kOk = kOkTag,
        kResetAll = 10000,
        kExpandAll = 10001,
        kCollapseAll = 10002,
        kAssignedCommand = 10003,
        kFindCommandFromKey = 10004,
        kRemoveKeyCommand = 10005,
        kAssignKeyCommand = 10006,
        kResetCurrent = 10007,
        kSearchText = 10008,
        kSearch = 10009,
        kStorageFilter = 10010,
        kImportKeyFile = 10011,
        kStoreAlternateSet = 10012,
        kDeleteAlternateSet = 10013,
        kLoadAlternateSet = 10014,
        kKeyList = 10015,
        kShowMacros = 10016,
        kNewMacro = 10017,
        kDeleteMacro = 10018,
        kAddToMacro = 10019,
    };

    explicit GCommandEditController(GCommandManager* manager);
    GCommandEditController(const GCommandEditController&) = delete;
    GCommandEditController& operator=(const GCommandEditController&) = delete;
    // With modified: the menus' keys and the macro menus are updated.
    ~GCommandEditController() override;

    // The dialog is one per opening: a copy is refused (null).
    [[nodiscard]] CmObject* clone() const override { return nullptr; }

    // Runs the editor over manager when the current skin has the template; nothing else.
    static void editKeyCommands(GCommandManager& manager);

    // The values run their commands; the command tree's selection refills the key list;
    // the key input re-evaluates its owner; a renamed macro refreshes its entry.
    void notify(CmObject* sender, int32 message) override;
    // "Before Open", "Before Close", "MsgWindowSized" and the "File" / "Key Commands"
    // action that closes the dialog; the rest as a dialog controller.
    int32 handleMessage(FMessage& message) override;

    // IController
    UValue* findValue(const char8* name) override;
    // "macroCommands": the manager's macros are enabled.
    bool checkCondition(const char8* name) override;
    // "Preset": the key command presets, made on first request; else the value of name.
    CmObject* getObject(const char8* name) override;
    [[nodiscard]] UView* createView(UIElement* element) override;
    void viewCreated(UView* view, UIElement* element) override;

    // IPresetDataHandler: the collected key commands as attributes; they restored.
    [[nodiscard]] CmObject* createPresetData(CmObject* context) override;
    void applyPresetData(CmObject* context, CmObject* data) override;

    // The editor's commands.
    void refreshTrees();
    void refreshAll();
    void fillKeyList();
    void keyInputChanged();
    void assignKey();
    void removeKey();
    void resetCurrent();
    void resetAll();
    void findCommandFromKey();
    // The next command after the current one whose title (or category title) matches the
    // search text, wrapping once to the top; false when none matches.
    bool searchNext();
    void setStoreColumnShown(bool shown);
    // The key commands to store: everything while the Store column is hidden, else the
    // marked commands and macros; false when nothing was collected.
    bool collectStoredKeys(FAttributes& attributes);
    void setMacrosShown(bool shown);
    void newMacro();
    void addToMacro();
    void deleteMacroEntry();
    void macroRenamed(GMacroCommand* macro);
    void listAlternateSets();
    void storeAlternateSet();
    void loadAlternateSet();
    void deleteAlternateSet();
    void importKeyFile();

    GCommandManager* getManager() const { return m_manager; }
    bool isModified() const { return m_modified; }
    bool areMacrosShown() const { return m_macrosShown; }
    GCommandInformer* getCommandInformer() const { return m_commandInformer.get(); }
    GMacroCommandInformer* getMacroInformer() const { return m_macroInformer.get(); }
    GTreeView* getCommandTreeView() const { return m_commandTreeView; }
    GTreeView* getMacroTreeView() const { return m_macroTreeView; }
    UKeyCodeEdit* getKeyInput() const { return m_keyInput; }
    UStringListValue* getKeyListValue() const { return m_keyListValue.get(); }
    UStringListValue* getAlternateSetValue() const { return m_alternateSetValue.get(); }
    // The command of the command tree's current entry, else null.
    GCommand* focusedCommand() const;
    // Makes the entry of command current in the command tree and shows it; false when the
    // tree has none.
    bool selectCommand(GCommand* command);

private:
    // The translated text.
    static const char16* tr(const char16* text);
    // Asks with text and the buttons yes and "Cancel"; true for yes.
    static bool ask(const char16* text, int32 icon, const char16* yes);
    void runValue(UValue& value);
    void markModified() { m_modified = true; }
    void redrawCommandTree();
    // The selected row of a list of one of the two list values, or -1.
    static int32 selectedRow(UStringListValue* list);
    GTreeEntry* currentMacroEntry() const;
    void hideMacroControls();
    void windowSized(FMessage& message);

    OPtr<UPresetController> m_presetHandler;
    UView* m_showMacrosView = nullptr;
    // The macro controls while they are in the dialog; held here alone while hidden.
    UView* m_macroControlsView = nullptr;
    OPtr<UView> m_macroControls;
    UView* m_macroControlsParent = nullptr;
    IPtr<UStringListValue> m_keyListValue;
    IPtr<UStringListValue> m_alternateSetValue;
    UKeyCodeEdit* m_keyInput = nullptr;
    OPtr<UValueContainer> m_values;
    IPtr<GMacroCommandInformer> m_macroInformer;
    GCommandManager* m_manager;
    IPtr<GCommandInformer> m_commandInformer;
    GTreeView* m_commandTreeView = nullptr;
    GTreeView* m_macroTreeView = nullptr;
    bool m_macrosShown = true;
    bool m_modified = false;
};

} // namespace Quillmark
