#pragma once

#include "ui/tree/informers/GTreeInformer.h"

namespace Quillmark {

// An informer that asks a list of informers (its delegates, owned) in the order they were
// added: the first that answers gives the title, icon, cell, columns, edit and children
// answers; collectChildren, countChildren and canRename ask all; every entry is accepted.
// A null object gets the neutral answer at once. A copy holds copies of the delegates.
class GTreeObjectsInformer : public GTreeInformer {
    QM_CLASS(GTreeObjectsInformer, GTreeInformer)
public:
    GTreeObjectsInformer();
    GTreeObjectsInformer(GTree* tree, int32 flags);
    GTreeObjectsInformer(const GTreeObjectsInformer& other) = default;
    GTreeObjectsInformer& operator=(const GTreeObjectsInformer&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GTreeObjectsInformer(*this); }

    const char16* getTitle(CmObject* object) override;
    bool setTitle(GTreeEntry* entry, const char16* title) override;
    int32 getObjectIcon(CmObject* object, bool open, UBitmap*& icon) override;
    bool getEntryIcon(GTreeEntry* entry, bool open, UBitmap*& icon) override;
    bool drawCell(GTreeEntry* entry, UDrawPort& port, const URect& cell, int32 column, int32 row) override;
    bool setupColumns(CmObject* object, UColumnList* columns, bool flag) override;
    // Needs an entry and a viewer.
    bool beginEdit(GTreeEntry* entry, const URect& cell, int32 column, GViewer* viewer, int32 mode) override;
    bool endEdit(GTreeEntry* entry, int32 column, CmObject* value, const URect& rect) override;
    bool canHaveChildren(CmObject* object, GTreeEntry* parent) override;
    bool acceptEntry(GTreeEntry*) override { return true; }
    bool collectChildren(CmObject* object, CmContainer& objects, int32& hint) override;
    // 1 when any delegate knows of children, else 0.
    int32 countChildren(CmObject* object, bool foldersOnly) override;
    bool canRename(CmObject* object) override;

    // Takes over the caller's reference; false for null.
    virtual bool addInformer(GTreeInformer* informer);
    int32 countInformers() const { return m_delegates.count(); }

private:
    // The first delegate for which ask answers true, or null.
    template<class Ask>
    GTreeInformer* firstThat(Ask ask) const;

    CmLinkedList m_delegates;
};

} // namespace Quillmark
