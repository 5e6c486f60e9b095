#pragma once

#include "extension/setup/TitleSortedList.h"

#include "base/core/object/Types.h"

#include <string>

namespace Quillmark {
class IHostCommandTable;
class IHostServiceDirectory;
} // namespace Quillmark

namespace JMU_HardwareSetup {

// One command of a host category: its title, its index in the category and its name (the
// host's text, which the host keeps).
struct Command {
    std::u16string title;
    Quillmark::int32 index = 0;
    const Quillmark::char8* name = nullptr;
};

// The commands of one host category, sorted by title; commands without a name are left
// out. Rebuilt from the host's command table each time it is needed.
class CommandList : public TitleSortedList<Command> {
public:
    // The category whose commands the automation keys offer.
    static constexpr const Quillmark::char8* kAutomationCategory = "Automation";

    // Empties the list and fills it with the commands of the named category (none when the
    // host has no such category). False when the host context has no command table.
    bool fill(Quillmark::IHostServiceDirectory* hostContext, const Quillmark::char8* categoryName);
    void fill(Quillmark::IHostCommandTable& table, const Quillmark::char8* categoryName);
    // The name of the command at the position, or null when the position is not in the list.
    const Quillmark::char8* nameAt(Quillmark::int32 position) const;
};

} // namespace JMU_HardwareSetup
