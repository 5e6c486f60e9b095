#pragma once

#include "base/core/string/String.h"
#include "ui/tree/informers/GTreeInformer.h"

namespace Quillmark {

class GCommandEditController;
class GCommandManager;

// The macros of a command manager as a tree: the manager at the root (titled "Macros"),
// the commands of the category "Macro", and under each macro the commands it runs (a
// macro that is a step of another shows no steps). Macros are renamed in place; a name
// another macro has is refused with an alert. Entries cannot be dragged.
//
// The manager and the editor (told of each rename, may be null) are borrowed and outlive
// the informer. Main thread only.
class GMacroCommandInformer : public GTreeInformer {
    QM_CLASS(GMacroCommandInformer, GTreeInformer)
public:
    static constexpr const char16* kNameTaken
        = u"This name is already used by another macro. Macro names must be unique. Please type in a new name.";

    GMacroCommandInformer(GCommandEditController* owner, GCommandManager* manager, int32 options);
    // Shares the tree, the editor and the manager.
    GMacroCommandInformer(const GMacroCommandInformer& other) = default;
    GMacroCommandInformer& operator=(const GMacroCommandInformer&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GMacroCommandInformer(*this); }

    const char16* getTitle(CmObject* object) override;
    bool setTitle(GTreeEntry* entry, const char16* title) override;
    int32 getObjectIcon(CmObject*, bool, UBitmap*&) override { return kNoIcon; }
    bool setupColumns(CmObject* object, UColumnList* columns, bool flag) override;
    bool canHaveChildren(CmObject* object, GTreeEntry* entry) override;
    bool collectChildren(CmObject* object, CmContainer& objects, int32& flags) override;
    // Only macros.
    bool canRename(CmObject* object) override;

    GCommandManager* getManager() const { return m_manager; }
    int32 getOptions() const { return m_options; }
    // The macro of entry when it lies directly under the root, else null.
    static CmObject* macroOf(GTreeEntry* entry);

private:
    GCommandEditController* m_owner;
    GCommandManager* m_manager;
    int32 m_options;
    String m_title;
};

} // namespace Quillmark
