#pragma once

namespace Quillmark {

// Brings up and ends the machine's dial-up connection to the network before a transfer.
// Linux offers no system dial-up service that a program drives (the network manager keeps
// connections up on its own), so the machine counts as connected: both operations
// report success and change nothing, as they do where the dial-up library is missing.
class NDialUpConnection {
public:
    NDialUpConnection() = delete;

    // Forces the connection online; true.
    static bool dial();
    // Ends a dial-up connection; true.
    static bool hangUp();
};

} // namespace Quillmark
