#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace hostsim {

// The objects a module registered with one of the host's services, in the order they were
// added; one added twice is there twice. Calling them walks the registrations of the
// moment the walk began and skips those removed in the meantime. Each registration holds a
// reference (Holder IPtr), or none where the service documents that it does not hold its
// registrations (Holder a plain pointer).
// A walk copies nothing and counts no reference per call: a registration removed while one
// runs leaves an empty place, which the outermost walk closes as it ends, and its reference
// is let go then, so that an object called now stays alive to the end of its call.
template<class Interface, class Holder = Quillmark::IPtr<Interface>>
class HostRegistrations {
public:
    // kInvalidArgument for null.
    Quillmark::tresult add(Interface* object)
    {
        if (!object)
            return Quillmark::kInvalidArgument;
        m_objects.emplace_back(object);
        return Quillmark::kResultOk;
    }

    // Removes the first registration of object; kResultFalse when it was not added.
    Quillmark::tresult remove(Interface* object)
    {
        auto found = std::find(m_objects.begin(), m_objects.end(), object);
        if (!object || found == m_objects.end())
            return Quillmark::kResultFalse;
        if (m_walks == 0) {
            m_objects.erase(found);
            return Quillmark::kResultOk;
        }
        // The place closes and the reference goes after the walk.
        m_removedInWalk.push_back(std::exchange(*found, Holder()));
        ++m_empty;
        return Quillmark::kResultOk;
    }

    int count() const { return static_cast<int>(m_objects.size() - m_empty); }

    // Lets every object go, calling none; answers how many there were. An object that
    // removes itself as it is released finds none left.
    int removeAll()
    {
        const int had = count();
        std::vector<Holder> released = std::move(m_objects);
        m_objects.clear();
        m_empty = 0;
        ++m_clearings;
        // Inside a walk the references go after it.
        if (m_walks > 0)
            std::move(released.begin(), released.end(), std::back_inserter(m_removedInWalk));
        return had;
    }

    // Calls call(Interface&) for each object registered when it began and still
    // registered; answers the number of calls.
    template<class Call>
    int callEach(Call call)
    {
        const size_t end = m_objects.size();
        const unsigned clearings = m_clearings;
        ++m_walks;
        int called = 0;
        // Those added after a removeAll in the walk came after it began.
        for (size_t index = 0; index < end && clearings == m_clearings; ++index) {
            // The registration's reference holds the object: a removal now keeps it to the
            // walk's end. The place is read afresh, as a call may add and move the places.
            Interface* object = pointerOf(m_objects[index]);
            if (!object)
                continue;
            call(*object);
            ++called;
        }
        if (--m_walks > 0)
            return called;
        if (m_empty != 0) {
            std::erase_if(m_objects, [](const Holder& object) { return !object; });
            m_empty = 0;
        }
        // Let go last: an object released now may add or remove registrations.
        const std::vector<Holder> removed = std::move(m_removedInWalk);
        m_removedInWalk.clear();
        return called;
    }

private:
    static Interface* pointerOf(const Quillmark::IPtr<Interface>& holder) { return holder.get(); }
    static Interface* pointerOf(Interface* holder) { return holder; }

    std::vector<Holder> m_objects;
    // Empty places left by removals during walks.
    size_t m_empty { 0 };
    int m_walks { 0 };
    unsigned m_clearings { 0 };
    // What walks removed, let go when the outermost ends.
    std::vector<Holder> m_removedInWalk;
};

} // namespace hostsim
