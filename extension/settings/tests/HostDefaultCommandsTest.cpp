/*
 * Checks that each command the default user assignments refer to also stands in the host's command
 * list. The list is parsed from a text file into a set of category and name pairs, while the
 * assignment objects are built in memory and walked bank by bank into one vector. The test then
 * looks up each vector entry in the set, so a missing command is reported by its own category and
 * name.
 */
#include "extension/settings/assign/IKIV_UserAssignItem.h"
#include "extension/settings/assign/KIV_AutomationAssign.h"
#include "extension/settings/assign/KIV_EditAssign.h"
#include "extension/settings/assign/UserAssignable_JLU.h"
#include "extension/settings/assign/UserAssignable_JMU.h"
#include "platform/tests/support/FileContents.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;

namespace {

using HostDefaultCommand = std::pair<std::string, std::string>;

// The commands of the simulated host's default list, a data file of lines
// { "category", "name" }, read without the host's code.
std::set<HostDefaultCommand> readHostDefaultCommands()
{
    std::istringstream lines(TestSupport::readFile(QM_HOST_DEFAULT_COMMANDS));
    std::set<HostDefaultCommand> commands;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> quoted;
        // The scan resumes behind the closing quote, so { "Edit", "Undo" } gives Edit and Undo and
        // not the ", " between them.
        for (std::size_t open = line.find('"'); open != std::string::npos; open = line.find('"', open)) {
            const std::size_t close = line.find('"', open + 1);
            if (close == std::string::npos)
                break;
            quoted.push_back(line.substr(open + 1, close - open - 1));
            open = close + 1;
        }
        // A line with "//" anywhere is dropped, even when the comment follows a complete pair.
        if (quoted.size() == 2 && line.find("//") == std::string::npos)
            commands.emplace(quoted[0], quoted[1]);
    }
    return commands;
}

// The assigned commands of every entry in the bank.
void collectBankCommands(kiv_setup::IKIV_UserAssignBank* bank, std::vector<HostDefaultCommand>& out)
{
    for (int32 position = 0; position < bank->getItemCount(); ++position) {
        kiv_setup::IKIV_UserAssignItem* entry = bank->getItem(position);
        // An entry with an empty category or command has nothing assigned and would fail the
        // lookup.
        if (*entry->getCategory() && *entry->getCommand())
            out.emplace_back(entry->getCategory(), entry->getCommand());
    }
}

void collectTreeCommands(kiv_setup::IKIV_UserAssign& tree, std::vector<HostDefaultCommand>& out)
{
    for (int32 position = 0; position < tree.getBankCount(); ++position)
        collectBankCommands(tree.getBank(position), out);
}

TEST(HostDefaultCommands, TheHostOffersEveryCommandOfTheDefaultUserAssignments)
{
    const std::set<HostDefaultCommand> host = readHostDefaultCommands();
    ASSERT_FALSE(host.empty()) << QM_HOST_DEFAULT_COMMANDS;

    std::vector<HostDefaultCommand> defaults;
    OPtr<UserAssignable_JMU> userAssign = adoptRef(new UserAssignable_JMU(nullptr));
    collectTreeCommands(*userAssign, defaults);
    OPtr<KIV_EditAssign> edit = adoptRef(new KIV_EditAssign(nullptr));
    collectTreeCommands(*static_cast<kiv_setup::IKIV_EditAssign*>(edit.get()), defaults);
    OPtr<KIV_AutomationAssign> automation = adoptRef(new KIV_AutomationAssign(nullptr));
    collectBankCommands(static_cast<kiv_setup::IKIV_AutomationAssign*>(automation.get()), defaults);
    for (const char8* name : { "UserAssignJLU1", "UserAssignJLU2", "UserAssignJLU3" }) {
        OPtr<UserAssignable_JLU> fader = adoptRef(new UserAssignable_JLU(nullptr, name));
        collectTreeCommands(*fader, defaults);
    }
    // The vector keeps duplicates, so the sum of 125 counts assignments, not distinct commands.
    // Without this check an empty bank would let the loop below pass unnoticed.
    ASSERT_EQ(defaults.size(), 12u + 15 + 24 + 10 + 7 + 17 + 11 + 5 + 7 + 8 + 3 * 3);
    for (const auto& [category, command] : defaults)
        EXPECT_TRUE(host.count({ category, command })) << category << " / " << command;
}

} // namespace
