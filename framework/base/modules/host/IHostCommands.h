#pragma once

#include "base/modules/host/IHostCommandTable.h"

namespace Quillmark {

// The host's command service under its second id: the same operations as the command
// table, answered by the same object (test a command by category and name, run it).
class IHostCommands : public IHostCommandTable {
public:
    static constexpr FUID iid { 0x762F3F61, 0x11D14115, 0x92F97AC6, 0xF239460F };

protected:
    ~IHostCommands() = default;
};

} // namespace Quillmark
