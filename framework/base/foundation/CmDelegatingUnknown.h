#pragma once

#include "base/core/IPtr.h"
#include "base/foundation/CmObject.h"

namespace Quillmark {

// Holds an object known only by interface where a CmObject is expected: interface queries
// go to the held object, and the holder writes and reads it so that it can be made again
// (its class id as 32 hexadecimal digits in byte order, then its state as an attribute
// tree). Attribute values stream their interfaces through a holder.
class CmDelegatingUnknown : public CmObject {
    QM_CMOBJECT_CLASS(CmDelegatingUnknown, CmObject)
public:
    CmDelegatingUnknown() = default;
    // Adds a reference to inner.
    explicit CmDelegatingUnknown(FUnknown* inner);
    // Holds the same object.
    CmDelegatingUnknown(const CmDelegatingUnknown& other);
    CmDelegatingUnknown& operator=(const CmDelegatingUnknown&) = delete;

    // Every id goes to the held object; without one, nothing is answered.
    tresult queryInterface(const FUID& iid, void** obj) override;

    // False when the object has no persistent form (IObjectPersistence) or its state
    // cannot be written.
    bool writeToStream(CmStreamContext& context) override;
    // Makes the object anew from the class id read and restores its state; the new object
    // is held even when restoring fails. False when the class is unknown or the state
    // does not read.
    bool readFromStream(CmStreamContext& context) override;
    [[nodiscard]] CmObject* clone() const override;

    FUnknown* inner() const { return m_inner; }

private:
    IPtr<FUnknown> m_inner;
};

} // namespace Quillmark
