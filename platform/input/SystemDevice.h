#pragma once

#include <cstdlib>
#include <memory>

namespace platform {

// The process's one device of a synthetic input interface (a keyboard, a pointer): the X
// display's (OnDisplay::open) when $DISPLAY names a display that can be opened, else a
// Recorder that sends nothing; made on first use, unless a test put another in its place.
// One per interface, kept for the life of the process; main thread only.
template<class Interface, class OnDisplay, class Recorder>
class SystemDevice {
public:
    Interface& get()
    {
        if (m_replaced)
            return *m_replaced;
        if (!m_made)
            m_made = make();
        return *m_made;
    }

    // Puts device (not owned; null for the made one) in place of the made one.
    void replace(Interface* device) { m_replaced = device; }

private:
    static std::unique_ptr<Interface> make()
    {
        const char* display = std::getenv("DISPLAY");
        if (display && *display) {
            if (std::unique_ptr<OnDisplay> device = OnDisplay::open(display))
                return device;
        }
        return std::make_unique<Recorder>();
    }

    std::unique_ptr<Interface> m_made;
    Interface* m_replaced = nullptr;
};

} // namespace platform
