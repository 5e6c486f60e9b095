#pragma once

#include "base/core/runtime/Assert.h"

namespace RUX {

// The direct-monitoring page of the I/O rack's setup window as the racks reach it: an open
// page publishes itself here from its initialize to its teardown, and a rack asks it to
// rebuild its list when a bus channel was renamed or a rack joined. One page at a time;
// main thread only.
class IDirectMonitorPage {
public:
    // The open page, or null.
    static IDirectMonitorPage* open() { return s_open; }
    static void publish(IDirectMonitorPage& page)
    {
        QM_ASSERT(!s_open || s_open == &page, "one direct-monitoring page is open at a time");
        s_open = &page;
    }
    static void withdraw(IDirectMonitorPage& page)
    {
        if (s_open == &page)
            s_open = nullptr;
    }
    // The open page rebuilds its list; nothing while none is open.
    static void rebuildOpenPage()
    {
        if (s_open)
            s_open->rebuildList();
    }

    // The registry and the matrix are built again at the page's next idle call.
    virtual void rebuildList() = 0;

protected:
    ~IDirectMonitorPage() = default;

private:
    inline static IDirectMonitorPage* s_open = nullptr;
};

} // namespace RUX
