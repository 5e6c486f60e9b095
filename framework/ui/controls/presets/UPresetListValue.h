#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/services/IHostList.h"
#include "base/presets/FPresetPointer.h"
#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

class FPresetList;
class IPresetDataHandler;
class IPresetHook;
class IPresetNameCallback;
class UMenu;
class UPoint;

// The value through which controls choose, store, rename and remove the presets of one
// preset list for one target object. Its integer is the index of the current preset in
// the list's presets numbered level by level (the list's own, then those of each sub-list
// breadth first), -1 when the target matches no preset; the commands of the menu
// extensions follow the presets, each extension behind a separator entry.
//
// The value takes a share of its list (retainList) and gives it back as it goes. Created by
// name it has no list and serves only as a placeholder.
class UPresetListValue : public UValue {
    QM_CMOBJECT_CLASS(UPresetListValue, UValue)
public:
    // The mode in the low bits of the preset flags.
    static constexpr uint16 kModeMask = 0x000F;
    static constexpr uint16 kCloneMode = 0;
    static constexpr uint16 kAttributesMode = 1;
    static constexpr uint16 kHandlerMode = 2;
    // The preset menu has one sub-menu per sub-list, depth first.
    static constexpr uint16 kRecursiveMenu = 0x0020;
    // Presets of sub-lists are shown without the sub-list's name.
    static constexpr uint16 kNoSubListPrefix = 0x0040;

    // Results of the name check: a free name, a refused store, ask again. A result of 0 or
    // more is the position of the preset to overwrite.
    static constexpr int32 kNameFree = -1;
    static constexpr int32 kNameRefused = -2;
    static constexpr int32 kNameAskAgain = -3;

    // For creation by name: no list, no target.
    UPresetListValue();
    // Handler mode: handler makes and applies the presets' data for context (neither
    // owned); the mode bits of flags are replaced.
    UPresetListValue(CmObject* context, FPresetList* list, IPresetDataHandler* handler, uint16 flags);
    // Clone or attributes mode over target (may be null); starts, without a change
    // message, on the preset that equals the target.
    UPresetListValue(CmObject* target, FPresetList* list, uint16 mode);
    // The list (another share), the state and the target (a reference of its own); the
    // copy has its own empty extension list.
    UPresetListValue(const UPresetListValue& other);
    UPresetListValue& operator=(const UPresetListValue&) = delete;
    // Releases the extensions, stops following the target and gives the list back.
    ~UPresetListValue() override;

    [[nodiscard]] CmObject* clone() const override { return new UPresetListValue(*this); }

    // The target changed: the current preset becomes the first of the list's own stored
    // objects that equals it, or none (not for folder lists and attributes mode).
    void notify(CmObject* changed, int32 message) override;
    // "MenuSelect" sets the value to its "Tag"; every message counts as handled.
    int32 handleMessage(FMessage& message) override;
    // A preset index applies that preset (again, when it is current); an extension index
    // runs its command. With notifications off only the index is stored.
    void setValue(int32 value) override;
    int32 getValue() override { return m_current; }
    // -1 (0 while notifications are off) to the last preset plus the extension entries.
    int32 getMin() override;
    int32 getMax() override;
    // The preset's name (with its sub-list's name before it), "Preset <n>" for a preset
    // without a name, the no-preset text, a separator or an extension's command title.
    void toText(String& text) override;
    // Selects the preset of that exact name, else none.
    void setText(const char16* text) override;
    int32 getType() override { return kInteger; }

    void setNoPresetText(const char16* text) { m_noPresetText = String(text); }
    // Stores the target's state as a new preset, asking for its name (title: the dialog's
    // title, null for the standard one). The new preset becomes current. False when
    // cancelled or refused.
    bool storePreset(const char16* title);
    // Removes the current preset when the list lets it go; the value becomes -1. False
    // without a current preset.
    bool removeCurrentPreset();
    bool getCurrentPresetName(String& name);
    // The overwrite question of an existing preset of the name, through the alert box:
    // true when the user chose "Overwrite".
    static bool askOverwrite(const String& name);
    // name null: the name dialog asks. Only writable presets get a new name.
    bool renameCurrentPreset(const char16* name);
    bool isCurrentPresetWritable();
    // Selects the first preset named exactly name, else none.
    void selectPresetByName(const char16* name);

    int32 getPresetCount();
    // The list holding the current preset and its position there.
    bool getCurrentPreset(FPresetList*& list, int32& position);
    // The index of the list's first preset; -1 when the list is not in the tree.
    int32 getListOffset(FPresetList* list);
    // The list and position of the preset at index; false outside the presets.
    bool locatePreset(int32 index, FPresetList*& list, int32& position);
    // object must answer IPresetHook.
    void addExtension(FUnknown* object);
    // The menu of the value's presets (see the flags) and the extension commands, all
    // targeted at this value, the current preset checked.
    OPtr<UMenu> buildPresetMenu();
    // Pops up the level-by-level menu of list's presets at a screen point; the stored
    // object of the chosen preset, or null.
    OPtr<CmObject> choosePresetObject(FPresetList* list, const UPoint& where);

    FPresetList* getList() const { return m_list; }
    CmObject* getTarget() const { return m_pointer.getTarget(); }
    CmObject* getHandlerContext() const { return m_context; }
    IPresetDataHandler* getHandler() const { return m_handler; }
    uint16 getPresetFlags() const { return m_presetFlags; }
    void setNameCallback(IPresetNameCallback* callback) { m_nameCallback = callback; }
    IPresetNameCallback* getNameCallback() const { return m_nameCallback; }

private:
    void createExtensionList();
    int32 mode() const { return m_presetFlags & kModeMask; }
    bool isFolderList() const;
    // The position of the target among the list's own stored objects, -1 for none.
    int32 matchTarget();
    void setCurrent(int32 index, bool notify);
    // The extension at position of the list as a hook; null when it is none.
    IPtr<IPresetHook> hookAt(int32 position);
    int32 extensionEntries();
    // The extension whose entries hold index and the command there (-1: its separator).
    bool extensionEntryAt(int32 index, IPtr<IPresetHook>& hook, int32& command);
    void runExtensionCommand(int32 index);
    // Whether the current preset exists and was applied.
    bool applyCurrentPreset();
    // See the name-check results; store: a store (may overwrite), not a rename.
    int32 checkPresetName(FPresetList* list, const String& name, bool store);
    // The name dialog until it answers a name the check takes; the check's result, or
    // kNameRefused when cancelled.
    int32 askNewName(FPresetList* list, const char16* title, String& name);
    // A new object with the target's state for a new preset; null to end the store.
    OPtr<CmObject> newPresetObject();
    void addPresetMenuRecursive(UMenu& menu, FPresetList& list);
    void addExtensionItems(UMenu& menu);

    FPresetList* m_list = nullptr;
    int32 m_current = -1;
    String m_noPresetText;
    OPtr<IHostList> m_hooks;
    IPresetNameCallback* m_nameCallback = nullptr;
    uint16 m_presetFlags = 0;
    FPresetPointer m_pointer;
    CmObject* m_context = nullptr;
    IPresetDataHandler* m_handler = nullptr;
};

} // namespace Quillmark
