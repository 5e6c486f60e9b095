#include "base/foundation/RegisteredListener.h"

#include "base/foundation/ListenerRegistry.h"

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
