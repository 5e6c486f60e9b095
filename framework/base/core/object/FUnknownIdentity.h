#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The identity of object: the pointer its queryInterface answers for FUnknown itself, by
// which two faces of one object compare equal (the update handler names changed objects by
// it). Null for null or an object that answers none; no reference is kept.
inline FUnknown* identityOf(FUnknown* object)
{
    FUnknown* identity = queryInterfaceOf<FUnknown>(object);
    if (identity)
        identity->release();
    return identity;
}

} // namespace Quillmark
