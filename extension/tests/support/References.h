#pragma once

#include "base/core/object/Types.h"

namespace ExtensionTest {

// The references held on object now: one taken and given back.
template<class Object>
Quillmark::uint32 referencesOf(Object* object)
{
    object->addRef();
    return object->release();
}

} // namespace ExtensionTest
