#pragma once

namespace ExtensionTest {

class IdleService;

// Runs what a host's main loop runs between events: the host's idle calls (each handler of
// the idle service once, a handler added meanwhile first on the next call) and the tail of the
// framework's idle pass (the deferred changes, then the messages posted so far). A test runs
// them by hand, so that it sees each step.
class IdlePump {
public:
    explicit IdlePump(IdleService& service)
        : m_service(service)
    {
    }

    // One idle call to every handler registered now.
    void idleCall();
    // Delivers the deferred changes and then the messages posted so far.
    static void deliver();

private:
    IdleService& m_service;
};

} // namespace ExtensionTest
