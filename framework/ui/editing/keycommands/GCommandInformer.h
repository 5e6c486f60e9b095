#pragma once

#include "base/core/string/String.h"
#include "base/objects/tree/GTreeEntry.h"
#include "ui/tree/informers/GTreeInformer.h"

namespace Quillmark {

class GCommandManager;

// The commands of a command manager as a tree: the manager at the root, its categories,
// and in each its commands, with the columns "Commands", "Keys" (the command's keys) and,
// while it shows, "Store", whose cell marks the entries to store. A click in the Store
// cell toggles the entry's mark and gives it to everything below the entry (below the root
// while a modifier key is held). In the keys mode only the categories and commands that
// have key commands are shown.
//
// The manager is borrowed and outlives the informer. Main thread only.
class GCommandInformer : public GTreeInformer {
    QM_CLASS(GCommandInformer, GTreeInformer)
public:
    enum Mode : uint8 {
        kAllCommands = 0,
        kCommandsWithKeys = 1,
    };
    static constexpr int32 kInformerFlags = kEditsTitles | kNoDragMove;
    // While set the Store column is hidden (and no cell is edited).
    static constexpr int32 kStoreHidden = kNoEditing;
    // The column numbers.
    static constexpr int32 kKeysColumn = 1;
    static constexpr int32 kStoreColumn = 2;
    // The entries to store carry this flag.
    static constexpr uint16 kStoreMark = GTreeEntry::kEntryMarked;

    GCommandInformer(GCommandManager* manager, Mode mode);
    // Shares the tree and the manager.
    GCommandInformer(const GCommandInformer& other) = default;
    GCommandInformer& operator=(const GCommandInformer&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GCommandInformer(*this); }

    const char16* getTitle(CmObject* object) override;
    bool drawCell(GTreeEntry* entry, UDrawPort& port, const URect& cell, int32 column, int32 row) override;
    bool setupColumns(CmObject* object, UColumnList* columns, bool flag) override;
    // A click in the Store cell: see the class.
    bool beginEdit(GTreeEntry* entry, const URect& rect, int32 column, GViewer* viewer, int32 mode) override;
    bool canHaveChildren(CmObject* object, GTreeEntry* entry) override;
    bool collectChildren(CmObject* object, CmContainer& objects, int32& flags) override;
    int32 getObjectIcon(CmObject*, bool, UBitmap*&) override { return kNoIcon; }

    GCommandManager* getManager() const { return m_manager; }
    Mode getMode() const { return m_mode; }
    bool isStoreHidden() const { return (getFlags() & kStoreHidden) != 0; }
    void setStoreHidden(bool hidden);
    // The keys' translated names joined by "; ".
    void getKeysText(CmObject* command, String& text) const;

private:
    GCommandManager* m_manager;
    Mode m_mode;
    String m_title;
};

} // namespace Quillmark
