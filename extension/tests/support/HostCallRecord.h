#pragma once

#include "base/core/object/FUID.h"
#include "base/core/object/Types.h"

#include <string>
#include <utility>
#include <vector>

namespace Quillmark {
class IPlugController;
}

namespace ExtensionTest {

using namespace Quillmark;

// The calls made to the test host that leave only a trace, in the order they came, for the
// test to assert on: the services of the host write here, the test reads and clears.
class HostCallRecord {
public:
    // A command by category and name.
    using Command = std::pair<std::string, std::string>;
    // A skin archive registered with the window service.
    struct Registration {
        void* module;
        std::u16string name;
    };
    // A window asked of the window service.
    struct WindowRequest {
        std::string templateName;
        IPlugController* controller;
    };

    std::vector<Command> commandsAdded;
    std::vector<Command> commandsRemoved;
    std::vector<Command> commandsPerformed;
    // The classes whose private instances the host destroyed.
    std::vector<FUID> destroyedClasses;
    std::vector<Registration> windowRegistrations;
    std::vector<WindowRequest> windowRequests;
};

} // namespace ExtensionTest
