#include "base/modules/services/FObjectComparer.h"

#include "base/core/object/MetaClass.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

namespace {

FUnknown* createComparer()
{
    return &FObjectComparer::instance();
}

MetaClass comparerRecord { nullptr, createComparer, &IObjectComparer::iid };

} // namespace

FObjectComparer& FObjectComparer::instance()
{
    static FObjectComparer comparer;
    return comparer;
}

tresult FObjectComparer::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IObjectComparer>(iid, this, obj) || answerInterface<FUnknown>(iid, this, obj))
        return kResultOk;
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}

CmObject* FObjectComparer::frameworkObject(FUnknown* object)
{
    FObject* found = queryInterfaceOf<FObject>(object);
    if (!found)
        return nullptr;
    found->release();
    return found->isTypeOf("CmObject", true) ? static_cast<CmObject*>(found) : nullptr;
}

FUnknown* FObjectComparer::identity(FUnknown* object)
{
    FUnknown* found = queryInterfaceOf<FUnknown>(object);
    if (found)
        found->release();
    return found;
}

tresult FObjectComparer::isSameObject(FUnknown* a, FUnknown* b)
{
    CmObject* objectA = frameworkObject(a);
    CmObject* objectB = frameworkObject(b);
    if (objectA && objectB)
        return objectA == objectB ? kResultOk : kResultFalse;
    return identity(a) == identity(b) ? kResultOk : kResultFalse;
}

tresult FObjectComparer::compare(FUnknown* a, FUnknown* b, int32* out)
{
    if (!out)
        return kInvalidArgument;
    CmObject* objectA = frameworkObject(a);
    CmObject* objectB = frameworkObject(b);
    if (!objectA || !objectB)
        return kInvalidArgument;
    *out = objectA->compare(objectB);
    return kResultOk;
}

} // namespace Quillmark
