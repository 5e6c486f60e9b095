#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/MetaClass.h"

namespace Quillmark {

class CmStreamContext;
class FAttributes;
class FMessage;

// The framework's general base object: an FObject that can be compared, ordered and hashed
// (for the containers), told of changes of other framework objects, written to and read
// from object streams, stored into and restored from attribute trees, sent messages, asked
// for its class record and cloned. The defaults below treat an object as a bare identity.
class CmObject : public FObject {
    QM_META_CLASS(CmObject, FObject)
public:
    // Calls notify when changed is a CmObject of this module; other objects (of other
    // modules, or host objects) are ignored. A CmObject watching CmObjects overrides notify;
    // one watching objects of other kinds overrides update.
    void update(FUnknown* changed, int32 message) override;

    // True only for this very object.
    virtual bool isEqual(const CmObject* other) const;
    // The order of addresses: 0 for this object, 1 when this object lies above other,
    // -1 otherwise.
    virtual int32 compare(const CmObject* other) const;
    // Below tableSize, which must not be 0; derived from the address.
    virtual uint32 hash(uint32 tableSize) const;
    // A change of a watched CmObject; does nothing here.
    virtual void notify(CmObject* changed, int32 message);

    // Object stream form; the base reads and writes nothing and answers true.
    virtual bool readFromStream(CmStreamContext& context);
    virtual bool writeToStream(CmStreamContext& context);
    // Attribute form; the base stores and restores nothing and answers false.
    virtual bool storeAttributes(FAttributes& attributes);
    virtual bool restoreAttributes(FAttributes& attributes);

    // Non-zero when the message was handled; the base handles nothing.
    virtual int32 handleMessage(FMessage& message);

    // The class's record in the class registry. A class declared with
    // QM_CMOBJECT_CLASS answers its own; the others answer their nearest ancestor's.
    virtual const MetaClass* metaClass() const { return &metaClassRecord; }

    // A new object of the same class with the same state; the caller owns its one
    // reference.
    [[nodiscard]] virtual CmObject* clone() const;

    // The CmObject behind an interface, or null when there is none; no reference is added.
    static CmObject* fromInterface(FUnknown* unknown);
    // Takes over the caller's one reference to made: answers the CmObject behind it, which
    // then holds that reference, or releases made and answers null.
    [[nodiscard]] static CmObject* takeOver(FUnknown* made);
};

} // namespace Quillmark

// In the body of a CmObject class that is created by name, in place of QM_CLASS: its name,
// type test, static class record (defined with QM_REGISTER_CLASS) and metaClass.
#define QM_CMOBJECT_CLASS(Name, Base) \
    QM_META_CLASS(Name, Base)         \
    const Quillmark::MetaClass* metaClass() const override { return &metaClassRecord; }
