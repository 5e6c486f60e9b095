/*
 * Keeps two separate lists of untyped listener pointers and serves them by broadcast or by name
 * lookup. RegisteredListener and RegisteredListener2 add themselves in their constructors and
 * leave in their destructors. The entries are void pointers, so the list an entry sits in is all
 * that tells which type it is cast back to.
 */
#include "base/runtime/listeners/ListenerRegistry.h"

#include "base/core/object/Singletons.h"
#include "base/runtime/listeners/RegisteredListener.h"
#include "base/runtime/listeners/RegisteredListener2.h"

#include <cstring>

namespace Quillmark {

namespace {

ListenerRegistry* refreshListInstance = nullptr;
ListenerRegistry* nameListInstance = nullptr;

ListenerRegistry* makeOnce(ListenerRegistry*& variable)
{
    // Once the singletons are terminated no new list is made, so a listener destroyed late may get
    // null and has to test for it.
    if (variable || Singletons::isTerminated())
        return variable;
    variable = new ListenerRegistry;
    Singletons::registerInstance(variable);
    return variable;
}

} // namespace

ListenerRegistry* ListenerRegistry::refreshList()
{
    return makeOnce(refreshListInstance);
}

ListenerRegistry* ListenerRegistry::nameList()
{
    return makeOnce(nameListInstance);
}

void ListenerRegistry::add(void* listener)
{
    m_listeners.add(listener);
}

void ListenerRegistry::remove(void* listener)
{
    m_listeners.remove(listener);
}

void ListenerRegistry::refreshAll()
{
    auto iterator = m_listeners.newIterator();
    while (!iterator->done())
        static_cast<RegisteredListener*>(iterator->next())->refresh();
}

RegisteredListener2* ListenerRegistry::findByName(const char8* name)
{
    if (!name)
        return nullptr;
    auto iterator = m_listeners.newIterator();
    while (!iterator->done()) {
        auto* listener = static_cast<RegisteredListener2*>(iterator->next());
        const char8* own = listener->name();
        if (own && std::strcmp(own, name) == 0)
            return listener;
    }
    return nullptr;
}

// False also comes back when the listener was found but its receive declined the argument.
bool ListenerRegistry::sendByName(const char8* name, void* argument)
{
    RegisteredListener2* listener = findByName(name);
    return listener && listener->receive(argument);
}

} // namespace Quillmark
