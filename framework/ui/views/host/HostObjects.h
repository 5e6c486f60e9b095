#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {

// The framework object behind an interface that outside code hands in, when it is of the
// class named (bases included); null otherwise.
template<class T>
IPtr<T> frameworkObjectOf(FUnknown* face, const char8* className)
{
    OPtr<FObject> object = adoptRef(queryInterfaceOf<FObject>(face));
    if (!object || !object->isTypeOf(className, true))
        return IPtr<T>();
    return IPtr<T>(static_cast<T*>(object.get()));
}

} // namespace Quillmark
