#pragma once

#include "extension/setup/JMU_CategoryList.h"
#include "extension/setup/JMU_CommandList.h"

#include "base/core/object/Types.h"

#include <map>
#include <string>

namespace Quillmark {
class IHostCommandTable;
class IHostServiceDirectory;
class IHostValue;
} // namespace Quillmark

namespace kiv_setup {
class IKIV_UserAssignBank;
class IKIV_UserAssignItem;
} // namespace kiv_setup

namespace JMU_HardwareSetup {

// The rows of one key page over the banks of a setup item of the master unit: a row is a
// key's item number in the current bank. Reads and writes go to the setup model each time
// (no item is cached), so a settings file that was loaded shows at the next read. Without
// the current bank the reads give their empty answers (the closing "---" position, 0, null)
// and the writes do nothing. Main thread only.
class UserAssignableBank {
public:
    // The unit the master window's items belong to.
    static constexpr const Quillmark::char8* kUnitModel = "JMX-100";

    // Lists the host's categories; binds nothing yet. hostContext is the page's.
    UserAssignableBank(Quillmark::IHostServiceDirectory* hostContext, Quillmark::int32 rowCount);

    // Takes every bank of the unit's item (its "Edit" or "Communication" tree, any other
    // name the "UserAssign" tree) under its bank number; nothing without setup model or item.
    void bind(const Quillmark::char8* unitModel, const Quillmark::char8* itemName);
    bool hasBank(Quillmark::int32 bankNumber) const { return m_banks.count(bankNumber) != 0; }
    // The bank that the rows work on; asserted to be bound.
    void setCurrentBank(Quillmark::int32 bankNumber);

    const CategoryList& categories() const { return m_categories; }
    Quillmark::int32 rowCount() const { return m_rowCount; }

    // The position in the category list of the row's category; the list's count ("---")
    // when the row has none the list holds.
    Quillmark::int32 categoryPosition(Quillmark::int32 row) const;
    // The position of the row's command in its category's sorted commands; the count
    // ("---") when there is none, 0 without an item.
    Quillmark::int32 commandPosition(Quillmark::int32 row) const;
    bool repeat(Quillmark::int32 row) const;
    // The row's title; empty without an item.
    std::u16string title(Quillmark::int32 row) const;
    // The host's name of the category at the position, or null ("---").
    const Quillmark::char8* categoryNameAt(Quillmark::int32 position) const;
    const Quillmark::char8* categoryNameOfRow(Quillmark::int32 row) const;
    // The command menu of the row: its category's titles, sorted, then "---"; "---" alone
    // when the category is unknown. The texts replace the list value's; the answer is the
    // row's command position in them (commandPosition, from the same list).
    Quillmark::int32 fillCommandChoices(Quillmark::int32 row, Quillmark::IHostValue& list) const;
    // The text of that command menu at the position.
    std::u16string commandChoiceText(Quillmark::int32 row, Quillmark::int32 position) const;

    // Stores the category and command at those positions (null for "---") with an empty
    // title; the repeat flag stays only with a command. False without a command table.
    bool assign(Quillmark::int32 row, Quillmark::int32 categoryPosition, Quillmark::int32 commandPosition);
    void setRepeat(Quillmark::int32 row, bool repeat);
    void setTitle(Quillmark::int32 row, const std::u16string& title);

private:
    // The command position of the row in the commands of its category.
    Quillmark::int32 commandPosition(Quillmark::int32 row, const CommandList& commands) const;
    kiv_setup::IKIV_UserAssignBank* currentBank() const;
    // The current bank's item of the row, or null; no reference for the caller.
    kiv_setup::IKIV_UserAssignItem* item(Quillmark::int32 row) const;
    // The item of the row, made with no category, no command, no repeat and no title when
    // the bank has none; null without the current bank.
    kiv_setup::IKIV_UserAssignItem* itemMade(Quillmark::int32 row) const;

    Quillmark::IHostServiceDirectory* m_hostContext;
    // The setup model's banks, which live as long as the model.
    std::map<Quillmark::int32, kiv_setup::IKIV_UserAssignBank*> m_banks;
    Quillmark::int32 m_currentBank = 0;
    Quillmark::int32 m_rowCount;
    CategoryList m_categories;
};

} // namespace JMU_HardwareSetup
