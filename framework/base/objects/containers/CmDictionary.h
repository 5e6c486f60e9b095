#pragma once

#include "base/objects/containers/CmDLinkedList.h"

namespace Quillmark {

class CmAssociation;

// A small ordered dictionary: CmAssociation pairs in insertion order, found by walking them
// and asking the stored keys' isEqual, with no hashing. Keys are unique: a pair whose key
// equals a held key is refused, never replaced.
//
// The ownership mode applies to the keys and values as well: kOwned and kShared take over
// the caller's references to them and release them with their pair; kNotOwned leaves them
// to the caller. In every mode the dictionary releases the association of a pair it drops.
class CmDictionary : public CmDLinkedList {
    QM_CMOBJECT_CLASS(CmDictionary, CmDLinkedList)
public:
    CmDictionary() = default;
    // The list copy: the same mode, and in kOwned clones of the pairs with their keys and
    // values. Otherwise the copy shares other's pairs and takes references of its own to
    // what it will release.
    CmDictionary(const CmDictionary& other);
    // Drops every pair, then adds other's as copyFrom does.
    CmDictionary& operator=(const CmDictionary& other);
    ~CmDictionary() override;

    [[nodiscard]] CmObject* clone() const override { return new CmDictionary(*this); }

    // Takes an association whose key is not held yet; false for anything else.
    bool add(CmObject* item) override;
    // The pair of key: false when none.
    bool remove(CmObject* key) override;
    void removeAll() override;
    // The stored key equal to key, or null.
    CmObject* find(const CmObject* key) const override;
    bool contains(const CmObject* key) const override { return getAssociation(key) != nullptr; }
    int32 countEqual(const CmObject* key) const override { return contains(key) ? 1 : 0; }

    // A new pair; false, the caller keeping key and value, when key is held already.
    bool add(CmObject* key, CmObject* value);
    // The value of key (no reference added), or null.
    CmObject* getValue(const CmObject* key) const;
    CmAssociation* getAssociation(const CmObject* key) const;
    // The key of the first pair whose value equals value, or null.
    CmObject* getKey(const CmObject* value) const;
    // Gives key's pair value in place of its old one, which is released in kOwned and
    // kShared; no reference is added. False when key is not held.
    bool setValue(const CmObject* key, CmObject* value);

private:
    bool releasesContents() const { return getOwnership() == kOwned || getOwnership() == kShared; }
    // After a copy of shared pairs: a reference to each association in kNotOwned, and to
    // each key and value in kShared.
    void retainCopiedPairs();
};

} // namespace Quillmark
