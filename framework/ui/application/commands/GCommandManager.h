#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/object/CmObject.h"
#include "ui/application/commands/IActionReceiver.h"
#include "ui/application/commands/ICommandService.h"
#include "ui/views/environment/IViewCommands.h"
#include "ui/views/input/UKeyCode.h"

#include <unordered_map>

namespace Quillmark {

class GCommand;
class GCommandCategory;
class GKeyCommand;
class FAttributes;
class FNPath;
class UMenu;

// The registry of the module's commands: their categories and groups, the keys bound to
// them (with bindings that wait for their command), the command handlers that actions are
// offered to, the keys shown in the menus, the macro menus, and the stored form of the
// key commands. The module's one instance (the
// first manager made) is the global action receiver and answers ICommandService.
// Main thread only, except ICommandService::performCommand.
class GCommandManager : public CmObject, public IActionReceiver, public ICommandService, public IViewCommands {
    QM_CMOBJECT_CLASS(GCommandManager, CmObject)
public:
    // The tag of the items of a macro menu.
    static constexpr int32 kMacroItemTag = -1;

    enum Flags : uint32 {
        // The key commands are read at start and written at exit.
        kStoreKeyCommands = 0x1,
        // Registration closed.
        kRegistrationClosed = 0x2,
        kMacrosEnabled = 0x4,
    };

    // One entry of a command table for addCommands.
    struct TableEntry {
        const char8* category;
        const char8* name;
        int8 character;
        uint8 virtualKey;
        uint8 modifiers;
        const char8* title;
        const char8* group;
    };

    static constexpr const char8* kToggleAlternateKeyCommands = "Toggle Alternate Key Commands";
    static constexpr const char8* kEditorCanInterpret = "EditorCanInterpret";
    static constexpr const char16* kAttributeFileName = u"Key Commands";
    static constexpr const char8* kAttributeRoot = "KeyCommands";
    static constexpr const char16* kBinaryFileName = u"Key Commands.bin";
    static constexpr const char16* kBinaryBackupName = u"Key Commands.bin.bak";
    // The largest "Key Commands.bin" that is read.
    static constexpr int64 kMaxBinaryFileSize = 16 * 1024 * 1024;

    GCommandManager();
    // Copies every list but the macro menus, and the flags; never the instance.
    GCommandManager(const GCommandManager& other);
    GCommandManager& operator=(const GCommandManager&) = delete;
    ~GCommandManager() override;

    // The module's manager; null when there is none.
    static GCommandManager* instance();

    tresult queryInterface(const FUID& iid, void** obj) override;
    // The instance lives as long as the module: its references are not counted.
    uint32 addRef() override;
    uint32 release() override;
    [[nodiscard]] CmObject* clone() const override { return new GCommandManager(*this); }
    int32 handleMessage(FMessage& message) override;

    uint32 getFlags() const { return m_flags; }
    void setMacrosEnabled(bool enabled);
    bool areMacrosEnabled() const { return m_flags & kMacrosEnabled; }

    // Registration. Null texts read as empty.
    bool addCategory(const char8* name);
    // Takes over the command; null (and the command released) while registration is closed.
    GCommand* addCommand(GCommand* command);
    GCommand* registerCommand(const char8* category, const char8* name, const char16* title, UKeyCode defaultKey,
        const char8* group);
    void addCommands(const TableEntry* table, int32 count);
    void removeCategory(const char8* name);
    GCommand* addMacro(const char8* name, const char16* title);

    // Lookup.
    GCommand* findCommand(const char8* category, const char8* name) const;
    // findCommand, else the command of that name listed under a group of the category's name.
    GCommand* lookupCommand(const char8* category, const char8* name) const;
    // In the groups when asked, else in the categories.
    GCommandCategory* findCategory(const char8* name, bool inGroups = false) const;
    bool resolveGroupCategory(const char8* group, const char8* name, String& category) const;
    int32 countCategories() const { return m_categories.count(); }
    GCommandCategory* categoryAt(int32 index) const;

    // Removal. Also the service's removeCommand: always kResultOk.
    tresult removeCommand(const char8* category, const char8* name) override;
    void removeAll();
    void renameCommand(const char8* category, const char8* oldName, const char16* newTitle);

    // Key commands.
    bool assignKey(const char8* category, const char8* name, UKeyCode key);
    bool unassignKeys(const char8* category, const char8* name);
    bool removeKeyCommand(UKeyCode key);
    GKeyCommand* findKeyCommand(UKeyCode key) const;
    // Appends the command's key commands to list, in their order.
    bool getKeys(const char8* category, const char8* name, CmContainer& list) const;
    // With no name: any key command of the category.
    bool hasKeys(const char8* category, const char8* name) const;
    // True when the sorted key commands hold an entry of the command; false without a name.
    bool isListedCommand(const char8* category, const char8* name) const;
    // "(" and the keys' display texts joined with ", " and ")"; false, text untouched,
    // without keys.
    bool getKeyText(const char8* category, const char8* name, String& text) const;
    // IViewCommands: the title of findCommand's command; getKeyText.
    bool getCommandTitle(const char8* category, const char8* name, String& title) override;
    bool getKeyText(const char8* category, const char8* name, String& text) override
    {
        return static_cast<const GCommandManager*>(this)->getKeyText(category, name, text);
    }
    bool clearKeyCommands();
    // Binds every command's default keys afresh; a key claimed earlier stays there.
    bool resetKeyCommands();
    bool collectPendingKeys(const char8* category, const char8* name, CmContainer& list) const;
    // Performs the command bound to the key; true when the key was taken.
    bool performKey(UKeyCode key);
    int32 countKeyCommands() const { return m_keyCommands.count(); }
    GKeyCommand* keyCommandAt(int32 index) const;
    int32 countPendingKeyCommands() const { return m_pendingKeyCommands.count(); }

    // The key as a menu shows it: a lower-case letter in upper case.
    static UKeyCode menuKeyOf(UKeyCode key);
    // Keys in the menus: every item of the controller's menu bar and of the desktop's
    // windows' bars (sub-menus at any depth) whose target is a command shows the command's
    // last key (a lower-case letter in upper case), or none.
    void updateMenuKeys();
    // Every such item of that command shows the key.
    void updateMenuKey(GCommand* command, const UKeyCode& key);

    // Macro menus, while macros are enabled: menus of the "Macro" category's commands that
    // the manager fills again when macros come and go. createMacroMenu makes one (null
    // while macros are disabled) and keeps it in its list without a reference: the caller
    // owns it and removes it (removeMacroMenu, true when it was listed) before letting go.
    OPtr<UMenu> createMacroMenu();
    // Replaces the menu's items by one per macro (title, kMacroItemTag, the macro as
    // target, its last key); empties it while macros are disabled.
    void fillMacroMenu(UMenu& menu);
    void updateMacroMenus();
    bool removeMacroMenu(UMenu* menu);

    // Handlers that actions are offered to, in order; the instance is the first.
    void addHandler(CmObject* handler);
    void removeHandler(CmObject* handler);
    int32 dispatchToHandlers(FMessage& message);
    bool dispatchEditorAction(FMessage& message);

    // IActionReceiver: windows, then handlers, then the application.
    int32 receive(FMessage& message) override;

    // The stored form.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    // The automatic loader: the attribute file "Key Commands", else "Key Commands.bin" of
    // the module's folder. A damaged binary file is left where it is: its copy goes to
    // "Key Commands.bin.bak" in the settings folder and the attribute file is written at
    // once, so the damaged file is not read again.
    bool loadKeyCommands();
    // The automatic saver: saveKeyCommandsFile while the key commands are stored.
    bool saveKeyCommands();
    // Writes the attribute file now (the key command editor's OK).
    bool saveKeyCommandsFile();
    // The stored form of one command: its name and the texts of its keys.
    OPtr<FAttributes> storeCommandKeys(const GCommand& command) const;
    // The macros (while enabled) under "Macros"; only: just the macros listed there.
    void storeMacros(FAttributes& attributes, const CmContainer* only = nullptr);
    // Opens the key command editor installed by the editor layer for this manager; nothing
    // without one.
    void editKeyCommands();
    using KeyCommandEditor = void (*)(GCommandManager& manager);
    // Returns the editor installed before.
    static KeyCommandEditor setKeyCommandEditor(KeyCommandEditor editor);
    // Reads a key command file chosen by the user: a ".mac" file as the attribute tree
    // "MacroCommands", any other as the tree "KeyCommands", else as the key commands text
    // file (GKeyCommandsTextFile), whose refusal is told in an alert. True when it was
    // read, also when it named no known command; false when it did not open or was refused.
    bool importKeyCommands(FNPath& path);

    // ICommandService
    tresult registerCommand(const char8* category, const char8* name) override;
    tresult addCommandHandler(IPlugCommandHandler* handler) override;
    tresult removeCommandHandler(IPlugCommandHandler* handler) override;
    tresult performCommand(const char8* category, const char8* name) override;
    tresult queryCommand(const char8* category, const char8* name) override;
    int32 getCategoryCount() override { return m_categories.count(); }
    tresult getCategoryName(int32 index, const char8** name) override;
    int32 getCategoryIndex(const char8* name) override;
    tresult getCategoryTitle(int32 index, const char8** title) override;
    int32 getCommandCount(int32 categoryIndex) override;
    tresult getCommandName(int32 categoryIndex, int32 commandIndex, const char8** name) override;
    tresult getCommandTitle(int32 categoryIndex, int32 commandIndex, const char8** title) override;
    int32 getCommandIndex(int32 categoryIndex, const char8* name) override;
    tresult getRememberedCommand(const char8** category, const char8** name) override;
    tresult getCategoryTitleW(int32 index, const char16** title) override;
    tresult getCommandTitleW(int32 categoryIndex, int32 commandIndex, const char16** title) override;

private:
    bool isRegistrationClosed() const { return m_flags & kRegistrationClosed; }
    GCommand* commandAt(int32 categoryIndex, int32 commandIndex) const;
    // Inserts after the key commands of the same command; takes over the reference.
    void insertKeyCommand(GKeyCommand* keyCommand);
    // The first key command of the command, by binary search; -1 when it has none.
    int32 firstKeyCommandIndex(const ConstString& category, const ConstString& name) const;
    void removeKeyCommandsOf(const ConstString& category, const ConstString& name);
    void applyPendingKeys(GCommand& command);
    void removeFromMacros(GCommand* command);
    // The key of the command's last key command; false when it has none.
    bool getLastKey(const GCommand& command, UKeyCode& key) const;
    // updateMenuKey with the command's last key, or none.
    void updateMenuKeyOf(GCommand& command);
    void storeKeyCommands(FAttributes& attributes);
    void restoreKeyCommands(FAttributes& attributes);
    void restoreMacros(FAttributes& attributes);
    // The key commands changed: the index of their key values is made anew when next used.
    void keyCommandsChanged() { m_keyIndexValid = false; }
    // Shows the last key of every command that has key commands in the menus.
    void showLastKeysInMenus();
    // Applies one record of the binary form.
    void applyRecord(OPtr<GKeyCommand> record);

    CmArray m_handlers;
    CmArray m_categories;
    CmArray m_groups;
    CmArray m_keyCommands;
    CmArray m_pendingKeyCommands;
    // Borrowed: their owners remove them.
    CmArray m_macroMenus;
    uint32 m_flags { kStoreKeyCommands };
    // The first key command of each key value in array order, borrowed from m_keyCommands.
    mutable std::unordered_map<uint32, GKeyCommand*> m_keyIndex;
    mutable bool m_keyIndexValid { false };
};

} // namespace Quillmark
