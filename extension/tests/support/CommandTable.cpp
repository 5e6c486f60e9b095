/*
 * Answers command lookups from two lists set by define: categories with their display texts, and
 * one list of command names shared by all categories. A command's index selects both its text in
 * the category and its name in the shared list. Registering, removing and performing only append
 * to the host's record, so they change no lookup. The strings handed out belong to the table and
 * last until the next define.
 */
#include "extension/tests/support/CommandTable.h"

#include <algorithm>

namespace ExtensionTest {

void CommandTable::define(std::vector<Category> categories, std::vector<std::string> commandNames)
{
    m_categories = std::move(categories);
    m_commandNames = std::move(commandNames);
    m_categoryTitles.clear();
    // Each char of a name becomes one char16, which suits plain ASCII names.
    for (const Category& category : m_categories)
        m_categoryTitles.emplace_back(category.first.begin(), category.first.end());
}

tresult CommandTable::getCategoryName(int32 category, const char8** name)
{
    if (category < 0 || size_t(category) >= m_categories.size())
        return kInvalidArgument;
    *name = m_categories[size_t(category)].first.c_str();
    return kResultOk;
}

tresult CommandTable::getCategoryTitle(int32 category, const char16** text)
{
    if (category < 0 || size_t(category) >= m_categoryTitles.size())
        return kInvalidArgument;
    *text = m_categoryTitles[size_t(category)].c_str();
    return kResultOk;
}

int32 CommandTable::countCommands(int32 category)
{
    if (category < 0 || size_t(category) >= m_categories.size())
        return 0;
    return int32(m_categories[size_t(category)].second.size());
}

tresult CommandTable::getCommandId(int32 category, int32 command, const char8** name)
{
    // An unknown category counts 0 commands, so this check refuses a bad category too. With three
    // texts and two names, command 2 still answers kResultOk, but with a null name.
    if (command < 0 || command >= countCommands(category))
        return kInvalidArgument;
    *name = size_t(command) < m_commandNames.size() ? m_commandNames[size_t(command)].c_str() : nullptr;
    return kResultOk;
}

tresult CommandTable::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostCommandTable>(iid, this, obj) || answerInterface<IHostCommands>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult CommandTable::registerCommand(const char8* category, const char8* name)
{
    m_record.commandsAdded.emplace_back(category, name);
    return kResultOk;
}

tresult CommandTable::removeCommand(const char8* category, const char8* name)
{
    m_record.commandsRemoved.emplace_back(category, name);
    return kResultOk;
}

tresult CommandTable::performCommand(const char8* category, const char8* name)
{
    m_record.commandsPerformed.emplace_back(category, name);
    return kResultOk;
}

tresult CommandTable::getCommandState(const char8* category, const char8* name)
{
    const HostCallRecord::Command command { category, name };
    // A command the table doesn't know counts as enabled, since only the disabled list is
    // searched.
    return std::find(m_disabled.begin(), m_disabled.end(), command) == m_disabled.end() ? kResultOk : kResultFalse;
}

int32 CommandTable::findCategory(const char8* name)
{
    // Searches the full list, so a hidden last category is still found: of three, countCategories
    // answers 2 while this can answer index 2.
    for (size_t i = 0; i < m_categories.size(); ++i) {
        if (m_categories[i].first == name)
            return int32(i);
    }
    return -1;
}

int32 CommandTable::findCommand(int32 category, const char8* name)
{
    // The category must be valid here: at() throws for the -1 of a failed findCategory.
    const auto& texts = m_categories.at(size_t(category)).second;
    // A name counts only where the category has a text at its place: with two texts and three
    // names, the third name gives -1.
    for (size_t i = 0; i < texts.size() && i < m_commandNames.size(); ++i) {
        if (m_commandNames[i] == name)
            return int32(i);
    }
    return -1;
}

tresult CommandTable::getCommandName(int32 category, int32 command, const char16** text)
{
    *text = m_categories.at(size_t(category)).second.at(size_t(command)).c_str();
    return kResultOk;
}

} // namespace ExtensionTest
