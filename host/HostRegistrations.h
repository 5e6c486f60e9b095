#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

#include <algorithm>
#include <vector>

namespace hostsim {

// The objects a module registered with one of the host's services, in the order they were
// added; one added twice is there twice. Calling them walks the registrations of the
// moment the walk began and skips those removed in the meantime. Each registration holds a
// reference (Holder IPtr, and then the walk holds one more for each call), or none where the
// service documents that it does not hold its registrations (Holder a plain pointer).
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
        if (found == m_objects.end())
            return Quillmark::kResultFalse;
        m_objects.erase(found);
        return Quillmark::kResultOk;
    }

    int count() const { return static_cast<int>(m_objects.size()); }

    // Lets every object go, calling none; answers how many there were. An object that
    // removes itself as it is released finds none left.
    int removeAll()
    {
        const std::vector<Holder> released = std::move(m_objects);
        m_objects.clear();
        return static_cast<int>(released.size());
    }

    // Calls call(Interface&) for each object registered when it began and still
    // registered; answers the number of calls.
    template<class Call>
    int callEach(Call call)
    {
        const std::vector<Holder> walk = m_objects;
        int called = 0;
        for (const Holder& object : walk) {
            if (std::find(m_objects.begin(), m_objects.end(), object) == m_objects.end())
                continue;
            call(*object);
            ++called;
        }
        return called;
    }

private:
    std::vector<Holder> m_objects;
};

} // namespace hostsim
