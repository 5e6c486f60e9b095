#pragma once

#include "base/core/object/FObject.h"
#include "base/core/templates/TLinkedList.h"

namespace Quillmark {

class RegisteredListener;
class RegisteredListener2;

// A process-wide list of listeners that announced themselves. The refresh list holds every
// living RegisteredListener, the name list every RegisteredListener2. Both are made on
// first use and released with the module's singletons; none is made after that. Used on
// the main thread only, so nothing is locked.
class ListenerRegistry : public FObject {
    QM_CLASS(ListenerRegistry, FObject)
public:
    // The list, made when missing; null once the singletons are gone.
    static ListenerRegistry* refreshList();
    static ListenerRegistry* nameList();

    void add(void* listener);
    // Removes the first entry holding listener.
    void remove(void* listener);
    int32 count() const { return m_listeners.count(); }

    // Tells every member of the refresh list to refresh, in list order.
    void refreshAll();
    // The first member of the name list with exactly this name, or null.
    RegisteredListener2* findByName(const char8* name);
    // Hands argument to the member of that name; false when there is none.
    bool sendByName(const char8* name, void* argument);

private:
    TLinkedList<void*> m_listeners;
};

} // namespace Quillmark
