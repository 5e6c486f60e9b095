#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace hostsim {

// The objects a module registered with one of the host's services, in the order they were
// added; one added twice is there twice. Calling them walks the registrations of the
// moment the walk began and skips those removed in the meantime. Each registration holds a
// reference (Holder IPtr, and then the walk holds one more for each call), or none where the
// service documents that it does not hold its registrations (Holder a plain pointer).
// A walk copies nothing: a registration removed while one runs leaves an empty place,
// which the outermost walk closes as it ends.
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
        // Released now, as an erased one would be; the place closes after the walk.
        [[maybe_unused]] const Holder gone = std::exchange(*found, Holder());
        ++m_empty;
        return Quillmark::kResultOk;
    }

    int count() const { return static_cast<int>(m_objects.size() - m_empty); }

    // Lets every object go, calling none; answers how many there were. An object that
    // removes itself as it is released finds none left.
    int removeAll()
    {
        const int had = count();
        const std::vector<Holder> released = std::move(m_objects);
        m_objects.clear();
        m_empty = 0;
        ++m_clearings;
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
            const Holder object = m_objects[index];
            if (!object)
                continue;
            call(*object);
            ++called;
        }
        if (--m_walks == 0 && m_empty != 0) {
            std::erase_if(m_objects, [](const Holder& object) { return !object; });
            m_empty = 0;
        }
        return called;
    }

private:
    std::vector<Holder> m_objects;
    // Empty places left by removals during walks.
    size_t m_empty { 0 };
    int m_walks { 0 };
    unsigned m_clearings { 0 };
};

} // namespace hostsim
