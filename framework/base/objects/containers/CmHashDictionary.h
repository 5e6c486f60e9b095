#pragma once

#include "base/objects/containers/CmAssociation.h"
#include "base/objects/containers/CmHashTable.h"

namespace Quillmark {

// A hash table of CmAssociation entries with unique keys, found by key: every key argument
// is wrapped in a temporary association, which hashes and compares by the key object's
// own hash and isEqual.
//
// The dictionary owns its entries (it destroys each association it holds, in every mode);
// the ownership mode applies to their keys and values: putting a pair hands the caller's
// references to key and value over, and in kOwned and kShared every removal releases them.
// Copies in kOwned hold clones of keys and values, in kShared the same ones with a
// reference more.
class CmHashDictionary : public CmHashTable {
    QM_CMOBJECT_CLASS(CmHashDictionary, CmHashTable)
public:
    explicit CmHashDictionary(int32 bucketCount = 10);
    // The same number of buckets, hash function and mode, and entries as copyFrom makes.
    CmHashDictionary(const CmHashDictionary& other);
    CmHashDictionary& operator=(const CmHashDictionary& other);
    ~CmHashDictionary() override;

    [[nodiscard]] CmObject* clone() const override;

    // Takes over an association whose key is set and not yet present; false otherwise,
    // and the caller keeps it.
    bool add(CmObject* item) override;
    bool removeCurrent(CmIterator& iterator) override;
    // Removes the entry of key.
    bool remove(CmObject* key) override;
    bool removeAt(int32 index) override;
    void removeAll() override;
    // The stored key equal to key, or null.
    CmObject* find(const CmObject* key) const override;
    bool contains(const CmObject* key) const override { return getAssociation(key) != nullptr; }
    int32 countEqual(const CmObject* key) const override;
    // Takes over other's mode and adds an entry for each of its associations: with clones
    // of key and value in kOwned, with the same ones otherwise.
    void copyFrom(const CmContainer& other) override;

    // Adds an entry for key and value; false, leaving both with the caller, when key is
    // null or present.
    bool put(CmObject* key, CmObject* value);
    CmAssociation* getAssociation(const CmObject* key) const;
    bool containsKey(const CmObject* key) const { return contains(key); }
    CmObject* getValue(const CmObject* key) const;
    // Releases the entry's old value per mode and stores value in its place, taking over
    // the caller's reference as put does. False when key is absent.
    bool replaceValue(const CmObject* key, CmObject* value);

private:
    // Runs the table's removal of entry (unlink) with the table owning its entries, then
    // releases the entry's key and value per mode.
    template<class Unlink>
    bool dropEntry(CmObject* entry, Unlink unlink);
};

} // namespace Quillmark
