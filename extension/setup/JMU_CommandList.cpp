#include "extension/setup/JMU_CommandList.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

namespace JMU_HardwareSetup {

bool CommandList::fill(IHostServiceDirectory* hostContext, const char8* categoryName)
{
    clear();
    OPtr<IHostCommandTable> table = lookupHostService<IHostCommandTable>(hostContext);
    if (!table)
        return false;
    fill(*table, categoryName);
    return true;
}

void CommandList::fill(IHostCommandTable& table, const char8* categoryName)
{
    clear();
    const int32 category = categoryName ? table.findCategory(categoryName) : -1;
    const int32 commands = category < 0 ? 0 : table.countCommands(category);
    for (int32 i = 0; i < commands; ++i) {
        const char8* name = nullptr;
        const char16* title = nullptr;
        if (table.getCommandId(category, i, &name) != kResultOk || !name)
            continue;
        table.getCommandName(category, i, &title);
        add(Command { title ? title : u"", i, name });
    }
    sort();
}

const char8* CommandList::nameAt(int32 position) const
{
    return at(position).name;
}

} // namespace JMU_HardwareSetup
