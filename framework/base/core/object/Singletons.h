#pragma once

#include "base/core/object/Types.h"

#include <utility>

// The module's singletons: pointer variables of module-wide objects (the class registry, the
// update handler, later managers), released in the order they were registered when the
// module is unloaded. Nothing here is locked: registration happens while the module starts,
// release on the thread that unloads it.
namespace Quillmark::Singletons {

// Releases the object in a registered variable and empties the variable.
using ReleaseFunction = void (*)(void* variable);

// True from the moment the module-exit step begins. Creators of singletons test it and
// make nothing afterwards.
bool isTerminated();

// Records a variable for release at module exit; ignored after termination. Use
// registerInstance.
void registerVariable(void* variable, ReleaseFunction release);

// Records variable, which holds a reference-counted object (or null), for release at
// module exit; ignored after termination, the object then staying with its creator.
template<class T>
void registerInstance(T*& variable)
{
    registerVariable(&variable, [](void* place) {
        if (T* object = std::exchange(*static_cast<T**>(place), nullptr))
            object->release();
    });
}

// The module-exit step: sets the terminated flag, then releases the objects of the
// registered variables in registration order and empties them. It runs by itself when the
// module is unloaded; later calls do nothing.
void terminate();

} // namespace Quillmark::Singletons
