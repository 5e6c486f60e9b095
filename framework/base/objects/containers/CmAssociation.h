#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

class CmBTreeDictionary;
class CmDictionary;
class CmHashDictionary;

// A key and a value, compared and ordered by the key. The association does not own
// either: whoever holds it (a CmBTreeDictionary, CmHashDictionary or CmDictionary) decides
// what happens to them.
class CmAssociation : public CmObject {
    QM_CMOBJECT_CLASS(CmAssociation, CmObject)
public:
    CmAssociation() = default;
    // Stores both without adding references.
    CmAssociation(CmObject* key, CmObject* value);
    // Holds clones of other's key and value.
    CmAssociation(const CmAssociation& other);
    // Takes clones of other's key and value; the old ones are left alone.
    CmAssociation& operator=(const CmAssociation& other);

    [[nodiscard]] CmObject* clone() const override;

    CmObject* key() const { return m_key; }
    CmObject* value() const { return m_value; }

    // Both by the keys; an association without a key or another kind of object is unequal
    // and orders below.
    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    // The key's hash, or the object's own without a key.
    uint32 hash(uint32 tableSize) const override;

    // The key, then the value, as shared object records. Reading keeps the references
    // that reading made, for the holder of the association to take over; when either
    // record is missing the association stays as it was.
    bool writeToStream(CmStreamContext& context) override;
    bool readFromStream(CmStreamContext& context) override;
    // The key under "Key", the value under "Obj", each when set.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;

private:
    static const CmAssociation* asAssociation(const CmObject* object);

    CmObject* m_key = nullptr;
    CmObject* m_value = nullptr;

    friend class CmBTreeDictionary;
    friend class CmDictionary;
    friend class CmHashDictionary;
};

} // namespace Quillmark
