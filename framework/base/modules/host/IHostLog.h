#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's log of what its modules report as they run (a unit that left, a port taken in
// place of a busy one): the host prints it at once and keeps its lines with what it records
// of the modules. Any thread writes.
class IHostLog : public FUnknown {
public:
    static constexpr FUID iid { 0x8E4D2903, 0xF9954B35, 0x9ABA20AF, 0x20F24A5B };

    // Writes text, whole lines each ended by a newline as the debugging output takes them;
    // a text without its newline is continued by the next.
    virtual void writeLog(const char* text) = 0;

protected:
    ~IHostLog() = default;
};

} // namespace Quillmark
