#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {
class String;
}

namespace Quillmark::RFB {

class ISourceView;
class ServerConnection;

// The framebuffer server as its connections see it.
class IServer {
public:
    // The computer's name; false when it cannot be had.
    virtual bool getDesktopName(String& name) = 0;
    virtual ISourceView* getSource() = 0;
    // Counts a client that passed security (true) or one that leaves (false): the first
    // makes the source view active, the last inactive.
    virtual bool setClientActive(bool active) = 0;
    // Hands the dirty region to every connection's modified region; false when it was empty.
    virtual bool flushDirtyRegion() = 0;
    // Closes the connection and drops it from the list; false when it was not listed.
    virtual bool removeConnection(ServerConnection* connection) = 0;
    // Removes every connection but the one given.
    virtual bool disconnectOthers(ServerConnection* connection) = 0;
    // Whether the connection's input keeps to a client's pace (InputRate), asked once its
    // handshake ended.
    virtual bool limitsInput(ServerConnection* connection) = 0;

protected:
    ~IServer() = default;
};

} // namespace Quillmark::RFB
