#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/tree/GTree.h"

#include <vector>

namespace Quillmark {

class CmContainer;
class GPreference;
class GPreferenceValue;
class GTreeEntry;

// The tree of all preference items of the module: items are added under folder paths (a
// null-terminated list of translated folder titles from the root down), loaded and saved
// with the preference pool's auto-loader and auto-saver, stored and restored as a whole
// for the editor's presets (the attribute store), stepped as key commands of the category
// kCommandCategory when commands are enabled, and found by the path of their titles for
// the "pref:" value names of skins (GPreferenceValueAccessor). The manager owns the tree
// and through it every item added. One manager per module (instance()); every user checks
// that it exists. Main thread only.
class GPreferenceManager : public CmObject {
    QM_CMOBJECT_CLASS(GPreferenceManager, CmObject)
public:
    // Opens the preference editor on the manager at a focus position (-1: the editor's
    // stored one) and runs it modally; the editor's side installs it.
    using EditorOpener = void (*)(GPreferenceManager& manager, int32 focusPosition);

    static constexpr const char8* kCommandCategory = "Preferences";
    static constexpr const char16* kRootTitle = u"Preferences";
    // How long a key command's popup message shows, in milliseconds.
    static constexpr int32 kPopupDuration = 2200;
    // Entry flags: a group that can be marked for storing, and the mark.
    static constexpr uint16 kMarkableEntry = 0x200;
    static constexpr uint16 kStoreMarkEntry = 0x4;

    GPreferenceManager();
    // Shares the tree.
    GPreferenceManager(const GPreferenceManager& other) = default;
    GPreferenceManager& operator=(const GPreferenceManager&) = delete;
    ~GPreferenceManager() override;

    [[nodiscard]] CmObject* clone() const override { return new GPreferenceManager(*this); }

    // The module's manager, or null; setInstance holds a reference to it (null lets go).
    static GPreferenceManager* instance();
    static void setInstance(GPreferenceManager* manager);
    static void setEditorOpener(EditorOpener opener);

    GTree& getTree() const { return *m_tree; }
    GTreeEntry* getRoot() const;

    // Takes over item: an entry at the end of the folder of path (made when missing), with
    // sortKey when given; a check-box or list item becomes a key command unless noCommand.
    // False, the item released, when the folder or the entry could not be made.
    bool addPreference(GPreference* item, const char16* const* path, const char8* sortKey, bool noCommand);
    // The entry the path reaches, making missing folders when asked; the root for an
    // empty or null path; null when a folder is missing.
    GTreeEntry* findFolder(const char16* const* path, bool create);
    // Every item directly under the folder of path into container; whether it holds any.
    bool collectItems(const char16* const* path, CmContainer& container);
    // The item of the entry the path reaches, or null.
    GPreference* findItem(const char16* const* path);
    void loadAll();
    void saveAll();

    void enablePresets(bool enabled) { m_presetsEnabled = enabled; }
    bool arePresetsEnabled() const { return m_presetsEnabled; }
    void setStoreMarkedOnly(bool on) { m_storeMarkedOnly = on; }
    bool isStoreMarkedOnly() const { return m_storeMarkedOnly; }
    // Joins or leaves the command manager's handlers when the state changes.
    void enableCommands(bool enabled);
    bool areCommandsEnabled() const { return m_commandsEnabled; }

    // The position the editor opens at for the path text ("Folder-Sub-Item" below the
    // root): the count of entries holding an item or having item children before it in a
    // walk of the tree; -1 when nothing matches or the text is empty.
    int32 focusPositionOf(const char16* pathText) const;
    // The position of entry counted the same way; -1 when it does not count.
    int32 focusPositionOfEntry(const GTreeEntry* entry) const;
    // The entry at position, the first counted one beyond the end; null when none counts.
    GTreeEntry* entryAtFocusPosition(int32 position) const;
    // The titles from the root's child down to entry, joined by "-".
    static String pathTextOf(const GTreeEntry& entry);
    // Opens the editor at the entry of pathText (or its stored position) through the
    // installed opener; nothing without one.
    virtual void showEditor(const char16* pathText);

    // Steps a check-box or list item: -1 while it is edited or for other kinds, else its
    // value wrapped from the maximum to the minimum or incremented, which it answers.
    static int32 stepItem(GPreferenceValue& item);

    // "CanInterpret" and "Interpret" of an "Preferences" action: the item whose command
    // name is the action's name is stepped and its new state shown.
    int32 handleMessage(FMessage& message) override;
    // A preset: each item's (every item, or with store marked only those of marked
    // groups) own attributes under its storage name.
    bool storeAttributes(FAttributes& attributes) override;
    // Each item found under its storage name restores and is marked edited.
    bool restoreAttributes(FAttributes& attributes) override;

private:
    // Visits the entries the editor's positions count, in order, with their positions,
    // until visit answers true.
    template<typename Visit>
    void forEachFocusEntry(Visit visit) const;
    void registerItemCommand(GPreferenceValue& item, GTreeEntry& folder);
    void collectPresetItems(std::vector<GPreference*>& items) const;

    IPtr<GTree> m_tree;
    bool m_presetsEnabled = false;
    bool m_storeMarkedOnly = false;
    bool m_commandsEnabled = false;
};

} // namespace Quillmark
