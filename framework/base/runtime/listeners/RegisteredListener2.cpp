#include "base/runtime/listeners/RegisteredListener2.h"

#include "base/runtime/listeners/ListenerRegistry.h"

namespace Quillmark {

RegisteredListener2::RegisteredListener2()
{
    if (ListenerRegistry* list = ListenerRegistry::nameList())
        list->add(this);
}

// Leaves the list too, so that it never holds a destroyed listener.
RegisteredListener2::~RegisteredListener2()
{
    if (ListenerRegistry* list = ListenerRegistry::nameList())
        list->remove(this);
}

} // namespace Quillmark
