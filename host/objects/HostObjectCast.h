#pragma once

#include "base/core/object/FObject.h"

namespace hostsim {

// The host's own object behind object, an interface that a module hands back: the framework
// object that object answers as, when it is of the type named typeName or derived from it;
// else null. Type is that framework class.
template<class Type>
Type* hostObjectCast(Quillmark::FUnknown* object, const char* typeName)
{
    void* found = nullptr;
    if (!object || object->queryInterface(Quillmark::FObject::iid, &found) != Quillmark::kResultOk || !found)
        return nullptr;
    auto* frameworkObject = static_cast<Quillmark::FObject*>(found);
    frameworkObject->release();
    return frameworkObject->isTypeOf(typeName, true) ? static_cast<Type*>(frameworkObject) : nullptr;
}

} // namespace hostsim
