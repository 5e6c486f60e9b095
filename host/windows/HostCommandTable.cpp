/*
 * Keeps a two-level list, categories holding commands, that is searched by name from the front and
 * also read by index. Adding goes through insertCommand, which makes the category when needed and
 * refuses duplicates, while the callers decide what is recorded. Lookups by name end in
 * categoryIndex and commandIndex, and lookups by index go through categoryAt and commandAt, which
 * check the range. Running a command here means writing a line to the record. An index found by
 * name holds only until a command before it is removed.
 */
#include "host/windows/HostCommandTable.h"

#include "host/objects/HostRecord.h"
#include "host/objects/HostTexts.h"

using namespace Quillmark;

namespace hostsim {

namespace {

struct HostDefaultCommand {
    const char* category;
    const char* name;
};

#include "host/windows/HostDefaultCommands.inc"

// Used for the text of the record lines only; the lookups compare category and name separately.
std::string commandPath(const std::string& category, const std::string& name)
{
    return category + "/" + name;
}

} // namespace

tresult HostCommandTable::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostCommandTable>(iid, this, obj) || answerInterface<IHostCommands>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostCommandTable::addDefaultCommands()
{
    // Calls insertCommand directly, since addCommand would write a record line for each of these
    // commands.
    for (const HostDefaultCommand& command : kHostDefaultCommands)
        insertCommand(command.category, command.name, command.name);
}

bool HostCommandTable::addCommand(const std::string& category, const std::string& name, const std::string& title)
{
    if (category.empty() || name.empty())
        return false;
    // A duplicate is left as it is and not recorded, yet the result is still true: false is kept
    // for an empty category or name.
    if (insertCommand(category, name, title))
        m_record.add("command add " + commandPath(category, name));
    return true;
}

bool HostCommandTable::insertCommand(const std::string& category, const std::string& name, const std::string& title)
{
    // The category is found or made first, because commandIndex needs a valid index. For a new
    // category in a table of two, index becomes 2, the place of the entry just pushed.
    int32 index = categoryIndex(category);
    if (index < 0) {
        m_categories.push_back({ category, std::make_unique<std::u16string>(wideOf(category)), {} });
        index = countCategories() - 1;
    }
    if (commandIndex(index, name) >= 0)
        return false;
    // The title lives in its own allocation, so a pointer from getCommandName stays good when this
    // vector grows and moves its entries. An empty title is replaced by the name.
    m_categories[static_cast<std::size_t>(index)].commands.push_back(
        { name, std::make_unique<std::u16string>(wideOf(title.empty() ? name : title)) });
    return true;
}

tresult HostCommandTable::registerCommand(const char8* category, const char8* name)
{
    if (!category || !name)
        return kResultFalse;
    // The name doubles as the display text. Registering a command that exists already gives
    // kResultOk and leaves its text alone.
    return addCommand(category, name, name) ? kResultOk : kResultFalse;
}

tresult HostCommandTable::removeCommand(const char8* category, const char8* name)
{
    if (!category || !name)
        return kResultOk;
    const int32 index = categoryIndex(category);
    // The index is tested before commandIndex is called, because that method uses it without a
    // range check. An unknown category therefore counts as an unknown command.
    const int32 command = index < 0 ? -1 : commandIndex(index, name);
    if (command < 0)
        return kResultOk;
    std::vector<Command>& commands = m_categories[static_cast<std::size_t>(index)].commands;
    // Commands after the erased one move down by one index, and pointers to the erased command's
    // name and title end here. The category stays even when it becomes empty, so category indexes
    // do not shift.
    commands.erase(commands.begin() + command);
    m_record.add("command remove " + commandPath(category, name));
    return kResultOk;
}

tresult HostCommandTable::performCommand(const char8* category, const char8* name)
{
    const Command* command = findEntry(category, name);
    // An unknown command and a disabled one give the same result, and neither leaves a line in the
    // record.
    if (!command || !command->enabled)
        return kResultFalse;
    m_record.add("command run " + commandPath(category, name));
    return kResultOk;
}

tresult HostCommandTable::getCommandState(const char8* category, const char8* name)
{
    const Command* command = findEntry(category, name);
    return command && command->enabled ? kResultOk : kResultFalse;
}

bool HostCommandTable::setCommandEnabled(const std::string& category, const std::string& name, bool enabled)
{
    Command* command = findEntry(category.c_str(), name.c_str());
    if (!command)
        return false;
    command->enabled = enabled;
    return true;
}

// The pointer leads into the category's vector, so it must be used before a command is added or
// removed. The callers here use it at once and do not keep it.
HostCommandTable::Command* HostCommandTable::findEntry(const char8* category, const char8* name)
{
    if (!category || !name)
        return nullptr;
    const int32 index = categoryIndex(category);
    const int32 command = index < 0 ? -1 : commandIndex(index, name);
    if (command < 0)
        return nullptr;
    return &m_categories[static_cast<std::size_t>(index)].commands[static_cast<std::size_t>(command)];
}

int32 HostCommandTable::findCategory(const char8* name)
{
    return name ? categoryIndex(name) : -1;
}

int32 HostCommandTable::findCommand(int32 category, const char8* name)
{
    // The range is checked here because the category comes from the caller and commandIndex
    // indexes the vector with it directly.
    if (!name || category < 0 || category >= countCategories())
        return -1;
    return commandIndex(category, name);
}

const HostCommandTable::Category* HostCommandTable::categoryAt(int32 category) const
{
    if (category < 0 || category >= static_cast<int32>(m_categories.size()))
        return nullptr;
    return &m_categories[static_cast<std::size_t>(category)];
}

const HostCommandTable::Command* HostCommandTable::commandAt(int32 category, int32 command) const
{
    // A bad category gives null from categoryAt, which is tested before the command index is
    // compared with that category's size.
    const Category* entry = categoryAt(category);
    if (!entry || command < 0 || command >= static_cast<int32>(entry->commands.size()))
        return nullptr;
    return &entry->commands[static_cast<std::size_t>(command)];
}

tresult HostCommandTable::getCategoryName(int32 category, const char8** name)
{
    const Category* entry = categoryAt(category);
    // The out pointer is written only on success, so after kInvalidArgument the caller's variable
    // is unchanged.
    if (!name || !entry)
        return kInvalidArgument;
    *name = entry->name.c_str();
    return kResultOk;
}

tresult HostCommandTable::getCategoryTitle(int32 category, const char16** text)
{
    const Category* entry = categoryAt(category);
    if (!text || !entry)
        return kInvalidArgument;
    *text = entry->title->c_str();
    return kResultOk;
}

int32 HostCommandTable::countCommands(int32 category)
{
    const Category* entry = categoryAt(category);
    // A category index out of range counts as 0 commands, so a caller's loop over them simply does
    // not run.
    return entry ? static_cast<int32>(entry->commands.size()) : 0;
}

tresult HostCommandTable::getCommandId(int32 category, int32 command, const char8** name)
{
    const Command* entry = commandAt(category, command);
    if (!name || !entry)
        return kInvalidArgument;
    *name = entry->name.c_str();
    return kResultOk;
}

tresult HostCommandTable::getCommandName(int32 category, int32 command, const char16** text)
{
    const Command* entry = commandAt(category, command);
    if (!text || !entry)
        return kInvalidArgument;
    *text = entry->title->c_str();
    return kResultOk;
}

int32 HostCommandTable::categoryIndex(const std::string& name) const
{
    // Names are compared exactly, including case, so "Edit" and "edit" are two categories.
    for (std::size_t i = 0; i < m_categories.size(); ++i) {
        if (m_categories[i].name == name)
            return static_cast<int32>(i);
    }
    return -1;
}

// Requires a category index that is in range, which each caller makes sure of. The result is the
// position within that category, not within the whole table.
int32 HostCommandTable::commandIndex(int32 category, const std::string& name) const
{
    const std::vector<Command>& commands = m_categories[static_cast<std::size_t>(category)].commands;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].name == name)
            return static_cast<int32>(i);
    }
    return -1;
}

} // namespace hostsim
