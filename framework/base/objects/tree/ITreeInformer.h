#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmContainer;
class CmObject;
class GTreeEntry;

// What a tree asks of the object that informs it about its data model: titles, children,
// order and permission for changes. The informer (a higher layer's object) sets itself on
// the tree with GTree::setInformer and clears itself again; the tree holds no reference.
class ITreeInformer {
public:
    // Flag bit of informerFlags: entries cannot be moved by dragging.
    static constexpr int32 kNoDragMove = 0x4;
    // Hint bits that collectSubEntries and collectChildren may set.
    static constexpr int32 kHintInvertSort = 0x1;
    static constexpr int32 kHintKeepOrder = 0x2;

    virtual ~ITreeInformer() = default;

    virtual int32 informerFlags() = 0;
    // The title of a data object, or null.
    virtual const char16* getTitle(CmObject* object) = 0;
    virtual bool canHaveChildren(CmObject* object, GTreeEntry* parent) = 0;
    // False hides the entry and its subtree from walks that ask the informer.
    virtual bool acceptEntry(GTreeEntry* entry) = 0;
    // Fill objects with the data objects of an entry's children; hint takes the hint bits.
    virtual bool collectSubEntries(GTreeEntry* entry, CmContainer& objects, int32& hint) = 0;
    virtual bool collectChildren(CmObject* object, CmContainer& objects, int32& hint) = 0;
    // -1 when unknown, else the number of children (of folders only).
    virtual int32 countChildren(CmObject* object, bool foldersOnly) = 0;
    // May veto (false) or carry out changes of the data model before the tree follows.
    virtual bool insertObjects(CmContainer& objects, GTreeEntry* parent) = 0;
    virtual bool removeObjects(CmContainer& objects, CmObject* parentObject) = 0;
    virtual bool moveObjects(CmContainer& objects, CmObject* oldParent, CmObject* newParent) = 0;
    // object and target are data objects, or the entries themselves when they have none.
    virtual bool canInsert(CmObject* object, CmObject* target) = 0;
    virtual bool canRemove(CmObject* object, bool recursive) = 0;
    // The order of two siblings that both have data objects.
    virtual int32 compare(GTreeEntry* first, GTreeEntry* second) = 0;
    // An entry, or the entry of a data object, changed.
    virtual void entryChanged(CmObject* entryOrObject, bool structure, bool redraw) = 0;
    // Adds the selected entries of the viewers showing the tree.
    virtual bool collectSelectedObjects(CmContainer& entries, int32 mode) = 0;
};

} // namespace Quillmark
