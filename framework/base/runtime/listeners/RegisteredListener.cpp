/*
 * Ties membership in the refresh list to the object's lifetime; both ends tolerate a null list,
 * since objects may outlive the singletons.
 */
#include "base/runtime/listeners/RegisteredListener.h"

#include "base/runtime/listeners/ListenerRegistry.h"

namespace Quillmark {

RegisteredListener::RegisteredListener()
{
    if (ListenerRegistry* list = ListenerRegistry::refreshList())
        list->add(this);
}

RegisteredListener::~RegisteredListener()
{
    if (ListenerRegistry* list = ListenerRegistry::refreshList())
        list->remove(this);
}

} // namespace Quillmark
