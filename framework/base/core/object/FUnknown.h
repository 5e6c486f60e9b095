#pragma once

#include "base/core/object/FUID.h"
#include "base/core/object/Types.h"

namespace Quillmark {

// The root interface, laid out and called like a COM interface. Every interface derives from
// it and names its id in a static member `iid`.
class FUnknown {
public:
    static constexpr FUID iid { 0x00000000, 0x00000000, 0xC0000000, 0x00000046 };

    // Stores the interface named by iid, with one reference added, into *obj and answers
    // kResultOk; otherwise sets *obj to null and answers kNoInterface.
    virtual tresult queryInterface(const FUID& iid, void** obj) = 0;
    // Both answer the new reference count; release answers 0 when it deleted the object.
    virtual uint32 addRef() = 0;
    virtual uint32 release() = 0;

protected:
    // Objects are deleted by release, never through an interface pointer.
    ~FUnknown() = default;
};

// One step of a queryInterface implementation: when iid names interface I, stores face with
// one reference added into *obj and answers true. A class answers its own interfaces this
// way and ends with its base class's queryInterface.
template<class I>
bool answerInterface(const FUID& iid, I* face, void** obj)
{
    if (!obj || iid != I::iid)
        return false;
    face->addRef();
    *obj = face;
    return true;
}

// Asks object for interface I: the interface with one reference added for the caller, or
// null when object is null or does not offer I.
template<class I>
[[nodiscard]] I* queryInterfaceOf(FUnknown* object)
{
    void* face = nullptr;
    if (!object || object->queryInterface(I::iid, &face) != kResultOk)
        return nullptr;
    return static_cast<I*>(face);
}

} // namespace Quillmark
