#include "extension/setup/JMU_UserAssignableBank.h"

#include "extension/setup/JMU_CommandList.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostCommandTable.h"
#include "base/modules/host/IHostListItems.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostValue.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/assign/IKIV_CommunicationAssign.h"
#include "extension/settings/assign/IKIV_EditAssign.h"
#include "extension/settings/assign/IKIV_UserAssign.h"
#include "extension/settings/assign/IKIV_UserAssignBank.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"

#include <cstring>
#include <vector>

using namespace Quillmark;

namespace JMU_HardwareSetup {

namespace {

// The menu entry of no category and of no command.
constexpr const char16* kNoChoice = u"---";

OPtr<IHostCommandTable> commandTableOf(IHostServiceDirectory* hostContext)
{
    return lookupHostService<IHostCommandTable>(hostContext);
}

// The tree of banks of the item, which the item name selects; null when the item has none.
OPtr<kiv_setup::IKIV_UserAssign> bankTreeOf(kiv_setup::IKIV_SetupItem* item, const char8* itemName)
{
    void* tree = nullptr;
    const FUID& iid = std::strcmp(itemName, "Communication") == 0 ? kiv_setup::IKIV_CommunicationAssign::iid
        : std::strcmp(itemName, "Edit") == 0                      ? kiv_setup::IKIV_EditAssign::iid
                                                                  : kiv_setup::IKIV_UserAssign::iid;
    if (!item || item->queryInterface(iid, &tree) != kResultOk || !tree)
        return nullptr;
    return OPtr<kiv_setup::IKIV_UserAssign>(static_cast<kiv_setup::IKIV_UserAssign*>(tree), Adopt);
}

// The title of the item's command in the host's table; empty when either is unknown.
std::u16string commandTitleOf(IHostCommandTable& table, kiv_setup::IKIV_UserAssignItem& item)
{
    const char8* category = item.getCategory();
    const char8* command = item.getCommand();
    const int32 categoryIndex = category ? table.findCategory(category) : -1;
    const int32 commandIndex = categoryIndex >= 0 && command ? table.findCommand(categoryIndex, command) : -1;
    const char16* title = nullptr;
    if (commandIndex < 0 || table.getCommandName(categoryIndex, commandIndex, &title) != kResultOk || !title)
        return {};
    return title;
}

// Gives the item the repeat flag and title; its category and command stay.
void keepCommand(kiv_setup::IKIV_UserAssignItem& entry, bool repeat, const std::u16string& title)
{
    // Copied first: the item replaces the texts it hands out.
    const std::string category = entry.getCategory() ? entry.getCategory() : "";
    const std::string command = entry.getCommand() ? entry.getCommand() : "";
    entry.setAssignment(category.empty() ? nullptr : category.c_str(), command.empty() ? nullptr : command.c_str(),
        repeat, title.c_str());
}

} // namespace

UserAssignableBank::UserAssignableBank(IHostServiceDirectory* hostContext, int32 rowCount)
    : m_hostContext(hostContext)
    , m_rowCount(rowCount)
{
    if (OPtr<IHostCommandTable> table = commandTableOf(m_hostContext))
        m_categories.fill(*table);
}

void UserAssignableBank::bind(const char8* unitModel, const char8* itemName)
{
    QM_ASSERT(unitModel && itemName, "a row model binds to a named item of a named unit");
    OPtr<kiv_setup::IKIV_UserAssign> tree = bankTreeOf(findSetupItem(unitModel, m_hostContext, itemName), itemName);
    if (!tree)
        return;
    for (int32 position = 0; position < tree->getBankCount(); ++position) {
        if (kiv_setup::IKIV_UserAssignBank* bank = tree->getBank(position))
            m_banks[bank->getBankNo()] = bank;
    }
}

void UserAssignableBank::setCurrentBank(int32 bankNumber)
{
    QM_ASSERT(hasBank(bankNumber), "the current bank is one of the item's banks");
    m_currentBank = bankNumber;
}

kiv_setup::IKIV_UserAssignBank* UserAssignableBank::currentBank() const
{
    auto found = m_banks.find(m_currentBank);
    return found == m_banks.end() ? nullptr : found->second;
}

kiv_setup::IKIV_UserAssignItem* UserAssignableBank::item(int32 row) const
{
    kiv_setup::IKIV_UserAssignBank* bank = currentBank();
    const int32 count = bank ? bank->getItemCount() : 0;
    for (int32 position = 0; position < count; ++position) {
        kiv_setup::IKIV_UserAssignItem* entry = bank->getItem(position);
        if (entry && entry->getIndex() == row)
            return entry;
    }
    return nullptr;
}

kiv_setup::IKIV_UserAssignItem* UserAssignableBank::itemMade(int32 row) const
{
    if (kiv_setup::IKIV_UserAssignItem* found = item(row))
        return found;
    kiv_setup::IKIV_UserAssignBank* bank = currentBank();
    if (!bank)
        return nullptr;
    bank->setItem(row, nullptr, nullptr, false, nullptr);
    return item(row);
}

int32 UserAssignableBank::categoryPosition(int32 row) const
{
    const int32 none = m_categories.count();
    kiv_setup::IKIV_UserAssignItem* entry = item(row);
    OPtr<IHostCommandTable> table = entry ? commandTableOf(m_hostContext) : nullptr;
    const char8* name = entry ? entry->getCategory() : nullptr;
    const int32 index = table && name ? table->findCategory(name) : -1;
    const int32 position = index < 0 ? -1 : m_categories.findIndex(index);
    return position < 0 ? none : position;
}

int32 UserAssignableBank::commandPosition(int32 row) const
{
    CommandList commands;
    if (OPtr<IHostCommandTable> table = commandTableOf(m_hostContext))
        commands.fill(*table, categoryNameOfRow(row));
    return commandPosition(row, commands);
}

int32 UserAssignableBank::commandPosition(int32 row, const CommandList& commands) const
{
    kiv_setup::IKIV_UserAssignItem* entry = item(row);
    OPtr<IHostCommandTable> table = entry ? commandTableOf(m_hostContext) : nullptr;
    if (!table)
        return 0;
    const std::u16string title = commandTitleOf(*table, *entry);
    const int32 position = title.empty() ? -1 : commands.findTitle(title);
    return position < 0 ? commands.count() : position;
}

bool UserAssignableBank::repeat(int32 row) const
{
    kiv_setup::IKIV_UserAssignItem* entry = item(row);
    return entry && entry->getRepeat();
}

std::u16string UserAssignableBank::title(int32 row) const
{
    kiv_setup::IKIV_UserAssignItem* entry = item(row);
    const char16* text = entry ? entry->getAssignName() : nullptr;
    return text ? text : u"";
}

const char8* UserAssignableBank::categoryNameAt(int32 position) const
{
    const std::u16string& wanted = m_categories.at(position).title;
    OPtr<IHostCommandTable> table = commandTableOf(m_hostContext);
    if (!table || wanted.empty())
        return nullptr;
    for (int32 i = 0; i < table->countCategories(); ++i) {
        const char16* title = nullptr;
        const char8* name = nullptr;
        if (table->getCategoryTitle(i, &title) == kResultOk && title && wanted == title
            && table->getCategoryName(i, &name) == kResultOk)
            return name;
    }
    return nullptr;
}

const char8* UserAssignableBank::categoryNameOfRow(int32 row) const
{
    const int32 position = categoryPosition(row);
    OPtr<IHostCommandTable> table = position < m_categories.count() ? commandTableOf(m_hostContext) : nullptr;
    const char8* name = nullptr;
    if (!table || table->getCategoryName(m_categories.at(position).index, &name) != kResultOk)
        return nullptr;
    return name;
}

int32 UserAssignableBank::fillCommandChoices(int32 row, IHostValue& list) const
{
    CommandList commands;
    commands.fill(m_hostContext, categoryNameOfRow(row));
    std::vector<const char16*> texts;
    texts.reserve(static_cast<std::size_t>(commands.count()) + 2);
    for (const Command& command : commands.entries()) {
        if (!command.title.empty())
            texts.push_back(command.title.c_str());
    }
    texts.push_back(kNoChoice);
    texts.push_back(nullptr);
    OPtr<IHostListItems> items = adoptRef(queryInterfaceOf<IHostListItems>(&list));
    if (items)
        items->setItems(texts.data());
    return commandPosition(row, commands);
}

std::u16string UserAssignableBank::commandChoiceText(int32 row, int32 position) const
{
    CommandList commands;
    commands.fill(m_hostContext, categoryNameOfRow(row));
    return position >= 0 && position < commands.count() ? commands.at(position).title : kNoChoice;
}

bool UserAssignableBank::assign(int32 row, int32 categoryPosition, int32 commandPosition)
{
    OPtr<IHostCommandTable> table = commandTableOf(m_hostContext);
    if (!table)
        return false;
    const char8* category = categoryNameAt(categoryPosition);
    CommandList commands;
    if (category)
        commands.fill(*table, category);
    const char8* command = category ? commands.nameAt(commandPosition) : nullptr;
    kiv_setup::IKIV_UserAssignItem* entry = item(row);
    if (entry) {
        entry->setAssignment(category, command, command && entry->getRepeat(), u"");
        return true;
    }
    if (kiv_setup::IKIV_UserAssignBank* bank = currentBank())
        bank->setItem(row, category, command, false, u"");
    return true;
}

void UserAssignableBank::setRepeat(int32 row, bool repeat)
{
    if (kiv_setup::IKIV_UserAssignItem* entry = itemMade(row))
        keepCommand(*entry, repeat, title(row));
}

void UserAssignableBank::setTitle(int32 row, const std::u16string& text)
{
    if (kiv_setup::IKIV_UserAssignItem* entry = itemMade(row))
        keepCommand(*entry, entry->getRepeat(), text);
}

} // namespace JMU_HardwareSetup
