#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

// A clock the LAN messenger stamps messages with: a message sent carries the sender's tick
// as "oTcK", one received the receiver's tick at its arrival as "iTcK". Which clock and
// unit is the giver's concern. Any thread.
class NTickSource : public CmObject {
public:
    // The current tick into ticks; false when there is none.
    virtual bool getTicks(int64& ticks) = 0;
};

} // namespace Quillmark
