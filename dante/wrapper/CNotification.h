#pragma once

#include "dante/wrapper/INotification.h"

#include <cstdint>
#include <mutex>
#include <vector>

// A list of listeners in the order added, without duplicates; notify calls them in order
// under the list's lock, on the calling thread. Listeners are not owned.
namespace Dante {

class CNotification {
public:
    // Null is ignored; true when added.
    bool add(INotification* listener);
    // True when it was there.
    bool remove(INotification* listener);
    void clear();
    bool empty() const;
    void notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2);

private:
    mutable std::recursive_mutex m_lock;
    std::vector<INotification*> m_listeners;
};

} // namespace Dante
