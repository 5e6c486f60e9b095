#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FModuleBase;

// Holds an object known only by interface where a CmObject is expected: interface queries
// go to the held object, and the holder writes and reads it so that it can be made again
// (its class id, then its state as an attribute tree). It may keep the module that made
// the object in use, so that the module stays loaded while the object lives. Attribute
// values stream their interfaces through a holder.
class CmDelegatingUnknown : public CmObject {
    QM_CMOBJECT_CLASS(CmDelegatingUnknown, CmObject)
public:
    CmDelegatingUnknown();
    // Adds a reference to inner, and a reference and a use to module.
    explicit CmDelegatingUnknown(FUnknown* inner, FModuleBase* module = nullptr);
    // Holds the same object, without a module.
    CmDelegatingUnknown(const CmDelegatingUnknown& other);
    CmDelegatingUnknown& operator=(const CmDelegatingUnknown&) = delete;
    // Releases the object, then the use of the module.
    ~CmDelegatingUnknown() override;

    // Every id goes to the held object; without one, nothing is answered.
    tresult queryInterface(const FUID& iid, void** obj) override;
    // Two holders are equal when they hold the same module (or none); other objects are
    // compared by identity.
    bool isEqual(const CmObject* other) const override;

    // False when the object has no persistent form (IObjectPersistence) or its state
    // cannot be written. The stream form is the class id as 32 hexadecimal digits in byte
    // order, then the state tree; the attribute form is "GUID" (the id's text form) and
    // "ObjData" (the state tree).
    bool writeToStream(CmStreamContext& context) override;
    bool storeAttributes(FAttributes& attributes) override;
    // Makes the object anew from the class id read and restores its state; the new object
    // is held even when restoring fails. False when the class is unknown or the state
    // does not read.
    bool readFromStream(CmStreamContext& context) override;
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override;

    FUnknown* inner() const { return m_inner; }
    FModuleBase* module() const { return m_module; }

private:
    // Replaces the held object by a new one of the class.
    void recreate(const FUID& classId);

    IPtr<FUnknown> m_inner;
    IPtr<FModuleBase> m_module;
};

} // namespace Quillmark
