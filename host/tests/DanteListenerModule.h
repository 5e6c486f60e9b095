#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What the Dante listener module heard, read by the host's tests through its export
// "DanteListenerHeard".
struct DanteListenerNote {
    std::string text;
    std::int32_t code;
    std::int64_t value1;
    std::int64_t value2;
    std::u16string primary;
    std::thread::id thread;
};

struct DanteListenerLog {
    std::mutex lock;
    std::vector<DanteListenerNote> notes;
    // The steps of finding the server that failed; empty when it was found.
    std::string failure;
    bool moduleNullBeforeListening = false;
    // Removes the listener from the server; its answer to isReady after.
    std::function<void()> leave;
    std::function<bool()> serverReady;
};

using DanteListenerHeardFunction = DanteListenerLog* (*)();
