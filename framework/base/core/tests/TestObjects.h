#pragma once

#include "base/core/object/FObject.h"

// Helpers shared by the object-model tests.
namespace Quillmark::Test {

// The count an object has now, read through addRef and release.
inline uint32 countOf(FUnknown* object)
{
    object->addRef();
    return object->release();
}

// The same for an object that reaches FUnknown through more than one interface.
inline uint32 countOf(FObject* object)
{
    object->addRef();
    return object->release();
}

// Counts its deletions into a caller's integer.
class TrackedObject : public FObject {
public:
    explicit TrackedObject(int* deletions)
        : m_deletions(deletions)
    {
    }
    ~TrackedObject() override { ++*m_deletions; }

private:
    int* m_deletions;
};

// Answers one interface id with itself.
class AnsweringObject : public FObject {
public:
    explicit AnsweringObject(const FUID& answered)
        : m_answered(answered)
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (iid != m_answered)
            return FObject::queryInterface(iid, obj);
        addRef();
        *obj = static_cast<FUnknown*>(this);
        return kResultOk;
    }

private:
    FUID m_answered;
};

} // namespace Quillmark::Test
