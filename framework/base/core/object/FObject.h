#pragma once

#include "base/core/object/IDependent.h"

namespace Quillmark {

// The reference-counted base of every framework object: the count starts at 1 (the
// creator's reference) and the release that drops it to 0 deletes the object. It answers
// the ids of FUnknown, IDependent and FObject, knows its class name, and reports its changes
// to its dependents through the module's update handler.
//
// The FObject id is made anew when the module loads, so only objects of this module answer
// it; a query for it tells this module's framework objects from everything else.
class FObject : public IDependent {
public:
    static const FUID iid;

    FObject() = default;
    // A copy is a new object with its own count of 1.
    FObject(const FObject&)
        : IDependent()
    {
    }
    FObject& operator=(const FObject&) { return *this; }

    tresult queryInterface(const FUID& iid, void** obj) override;
    uint32 addRef() override;
    uint32 release() override;
    // Does nothing; a dependent overrides it.
    void update(FUnknown* changedUnknown, int32 message) override;

    virtual ~FObject() = default;

    // isTypeOf for the object's own class only.
    bool isA(const char8* name) const { return isTypeOf(name, false); }
    // The class's own name; each named class overrides this and isTypeOf with QM_CLASS.
    virtual const char8* getClassName() const { return "FObject"; }
    // True when name is the class's own name or, with askBaseClass, an ancestor's name up to
    // "FObject". Names compare exactly; a null name gives false.
    virtual bool isTypeOf(const char8* name, bool askBaseClass) const;

    // Tells the dependents now, through the update handler.
    virtual void changed(int32 message);
    // Queues the change for the update handler's next delivery.
    virtual void deferUpdate(int32 message);
    // Called after the dependents were told of a change.
    virtual void updateDone(int32 message);

    // Both do nothing when the module has no update handler.
    void addDependent(IDependent* dependent);
    void removeDependent(IDependent* dependent);

protected:
    static bool isClassName(const char8* name, const char8* className);

private:
    int32 m_refCount = 1;
};

} // namespace Quillmark

// Gives a class derived from FObject its own class name and type test; Base is the direct
// base class whose names it also answers. Declares public members and leaves the access
// public.
#define QM_CLASS(Name, Base)                                                      \
public:                                                                           \
    const Quillmark::char8* getClassName() const override { return #Name; }       \
    bool isTypeOf(const Quillmark::char8* name, bool askBaseClass) const override \
    {                                                                             \
        if (isClassName(name, #Name))                                             \
            return true;                                                          \
        return askBaseClass && Base::isTypeOf(name, true);                        \
    }

// In a class that adds interfaces to Base (an FObject class): lets the reference count of
// every interface be Base's. The class also overrides queryInterface, answering its own ids
// with answerInterface and ending with Base::queryInterface.
#define QM_REFCOUNT_METHODS(Base)                                  \
public:                                                            \
    Quillmark::uint32 addRef() override { return Base::addRef(); } \
    Quillmark::uint32 release() override { return Base::release(); }
