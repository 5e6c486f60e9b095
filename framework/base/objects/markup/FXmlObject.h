#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FAttributes;

// An object of an attribute tree in its stored form, known by the ID it was written under:
// an FXmlInstance holds the class name and stored state, an FXmlReference stands for an
// instance met elsewhere in the same document. The ID of a live object is its address at
// the time of writing, so IDs only link places within one document or stream.
class FXmlObject : public CmObject {
    QM_CLASS(FXmlObject, CmObject)
public:
    uint64 getKey() const { return m_key; }

    // Another FXmlObject with the same key.
    bool isEqual(const CmObject* other) const override;
    // The difference of the low 32 bits of the keys; other must be an FXmlObject.
    int32 compare(const CmObject* other) const override;
    // The key divided by 16, so an instance lands in the bucket of the object it was made
    // from.
    uint32 hash(uint32 tableSize) const override;

    // The object, made from the stored state on first demand; null when it cannot be made.
    // No reference added.
    virtual CmObject* getObject() = 0;
    // The stored state while the object has not been made; no reference added.
    virtual FAttributes* getStoredState() const = 0;
    virtual bool hasClassName(const char8* className) const = 0;

    // The bucket of object in the tables of written objects and read instances: an
    // FXmlObject's own hash, any other object's address divided by 16.
    static int32 identityHash(const CmObject* object, int32 bucketCount);
    // The ID under which object is written: an FXmlObject's key, another object's address,
    // 0 for none.
    static uint64 idOf(const CmObject* object);
    // The class name under which object is stored: the persistent name of its class
    // record, so that reading creates that class again, else getClassName for an object
    // without a named record.
    static const char8* storedClassName(const CmObject& object);

protected:
    explicit FXmlObject(uint64 key)
        : m_key(key)
    {
    }
    FXmlObject(const FXmlObject&) = default;

private:
    uint64 m_key;
};

} // namespace Quillmark
