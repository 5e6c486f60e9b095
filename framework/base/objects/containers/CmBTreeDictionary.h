#pragma once

#include "base/objects/containers/CmAssociation.h"
#include "base/objects/containers/CmBTree.h"

namespace Quillmark {

// A B-tree of CmAssociation entries with unique keys, found by key: every key argument is
// wrapped in a temporary association, so keys match by their compare.
//
// The dictionary owns its entries (it destroys each association it holds); the ownership
// mode applies to their keys and values: kShared adds a reference to both when an entry
// enters, and kOwned and kShared release both when it leaves.
class CmBTreeDictionary : public CmBTree {
    QM_CMOBJECT_CLASS(CmBTreeDictionary, CmBTree)
public:
    explicit CmBTreeDictionary(int32 order = 3);
    CmBTreeDictionary(const CmBTreeDictionary& other);
    explicit CmBTreeDictionary(const CmContainer& other);
    CmBTreeDictionary& operator=(const CmBTreeDictionary& other);
    ~CmBTreeDictionary() override;

    [[nodiscard]] CmObject* clone() const override;

    // Takes over an association whose key is set and not yet present; false otherwise,
    // and the caller keeps it.
    bool add(CmObject* item) override;
    // The stored key equal to key, or null.
    CmObject* find(const CmObject* key) const override;
    bool contains(const CmObject* key) const override;
    int32 countEqual(const CmObject* key) const override;
    // Removes the entry of key.
    bool remove(CmObject* key) override;
    // Takes over other's mode and adds new entries for its entries: with clones of their
    // keys and values in kOwned, with the same keys and values otherwise.
    void copyFrom(const CmContainer& other) override;

    // Adds an entry for key and value; false, leaving both alone, when key is present.
    bool put(CmObject* key, CmObject* value);
    CmObject* getValue(const CmObject* key) const;
    CmAssociation* findAssociation(const CmObject* key) const;
    // Releases the entry's old value per mode and stores value in its place without adding
    // a reference: the dictionary takes over the caller's reference in every mode but
    // kNotOwned. False when key is absent.
    bool replaceValue(const CmObject* key, CmObject* value);

protected:
    void retainEntry(CmObject* item) override;
    void releaseEntry(CmObject* item) override;

private:
    Position lookupKey(const CmObject* key) const;
};

} // namespace Quillmark
