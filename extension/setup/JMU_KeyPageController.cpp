/*
 * Ties the menus, flags and titles of a key page to one bank held through m_rows. The constructor
 * picks the bank, initialize adds the values and fills them through reload, and onValueChanged
 * splits a tag into row and column and writes the choice to m_rows. After an assignment the
 * dependent values are read from m_rows again, so the screen follows what was stored. On a
 * disabled page reload and onValueChanged return before touching m_rows.
 */
#include "extension/setup/JMU_KeyPageController.h"

#include "base/runtime/valueobjects/IValue.h"

#include <string>
#include <vector>

using namespace Quillmark;

namespace JMU_HardwareSetup {

namespace {

constexpr const char16* kNoCategory = u"---";

std::string rowValueName(const char8* prefix, int32 row)
{
    return prefix + std::to_string(row + 1);
}

// The whole text of the value.
std::u16string wholeText(IValue& value)
{
    // The first call passes no buffer and collects the length, which sizes the buffer for the
    // second.
    int32 length = 0;
    value.getTextBuffer(nullptr, &length);
    std::u16string text(static_cast<std::size_t>(length > 0 ? length : 1), u'\0');
    value.getTextBuffer(text.data(), &length);
    // Cuts at the first null character: six elements holding "Play" and two nulls become four.
    text.resize(std::char_traits<char16>::length(text.c_str()));
    return text;
}

} // namespace

// The bank is the kind's first bank plus the page's index: the fourth edit page gets 0 + 3 = 3,
// the communication touch panel 1 + 0 = 1. The kind is held by reference and must outlive the
// page.
KeyPageController::KeyPageController(IHostServiceDirectory* hostContext, const KeyPageKind& kind, int32 bankIndex)
    : SetupController(hostContext, false)
    , m_kind(kind)
    , m_bank(kind.firstBank + bankIndex)
    , m_rows(hostContext, kind.rows)
{
    m_rows.bind(UserAssignableBank::kUnitModel, kind.itemName);
    // A page on a bank the item lacks would edit another bank's keys.
    m_disabled = !m_rows.hasBank(m_bank);
    if (!m_disabled)
        m_rows.setCurrentBank(m_bank);
}

tresult KeyPageController::initialize()
{
    std::vector<const char16*> categories;
    for (const Category& category : m_rows.categories().entries())
        categories.push_back(category.title.c_str());
    // Stands behind the real categories, so its position equals their count: with five categories
    // it is 5. The null pointer after it ends the list.
    categories.push_back(kNoCategory);
    categories.push_back(nullptr);
    for (int32 row = 0; row < m_kind.rows; ++row)
        addRowValues(row, categories);
    if (m_disabled)
        disableAll();
    else
        reload();
    return kResultOk;
}

void KeyPageController::addRowValues(int32 row, const std::vector<const char16*>& categories)
{
    values().addListValue(tagOf(row, kCategory), rowValueName("category", row).c_str(), categories.data(), nullptr);
    // Starts without choices because they depend on the row's category; showCommand fills them.
    values().addListValue(tagOf(row, kCommand), rowValueName("command", row).c_str(), nullptr, nullptr);
    values().addBoolValue(tagOf(row, kRepeat), rowValueName("repeat", row).c_str(), false);
    if (m_kind.titles)
        values().addStringValue(tagOf(row, kTitle), rowValueName("title", row).c_str(), u"");
}

void KeyPageController::disableAll() const
{
    // Tags run without gaps, so one loop reaches every value: 12 rows with titles give tags 0 to
    // 47.
    for (int32 tag = 0; tag < m_kind.rows * valuesPerRow(); ++tag)
        enableValue(tag, false);
}

void KeyPageController::reload()
{
    if (m_disabled)
        return;
    for (int32 row = 0; row < m_kind.rows; ++row) {
        const bool complete = values().findValueByTag(tagOf(row, kCategory)) && values().findValueByTag(tagOf(row, kCommand))
            && values().findValueByTag(tagOf(row, kRepeat)) && (!m_kind.titles || values().findValueByTag(tagOf(row, kTitle)));
        if (!complete)
            continue;
        setValue(tagOf(row, kCategory), m_rows.categoryPosition(row), false);
        // Passing false keeps the stored title, which is shown below; true would overwrite it with
        // the command's name on each reload.
        showCommand(row, false);
        setValue(tagOf(row, kRepeat), m_rows.repeat(row) ? 1 : 0, false);
        if (m_kind.titles)
            showTitle(row, m_rows.title(row));
    }
}

void KeyPageController::showCommand(int32 row, bool nameKey)
{
    IHostValue* command = values().findValueByTag(tagOf(row, kCommand));
    if (!command)
        return;
    // The menu is refilled first, because the returned position counts within the new choices.
    const int32 position = m_rows.fillCommandChoices(row, *command);
    setValue(tagOf(row, kCommand), position, false);
    if (!nameKey || !m_kind.titles)
        return;
    const std::u16string title = m_rows.commandChoiceText(row, position);
    showTitle(row, title);
    m_rows.setTitle(row, title);
}

void KeyPageController::showTitle(int32 row, const std::u16string& title) const
{
    if (IValue* value = getValues().valueObjectByTag(tagOf(row, kTitle)))
        value->setTextNotify(title.c_str(), false);
}

tresult KeyPageController::onValueChanged(int32 tag, IValue& value)
{
    if (tag < 0 || tag >= m_kind.rows * valuesPerRow())
        return kResultFalse;
    if (m_disabled)
        return kResultOk;
    // With titles, tag 14 is row 3, column 2 (14 / 4 and 14 % 4); without them, row 4, column 2.
    // Both are a repeat flag.
    const int32 row = tag / valuesPerRow();
    const int32 choice = value.getValue();
    switch (tag % valuesPerRow()) {
    case kCategory:
        // A new category starts at its first command, position 0. If the assignment is refused,
        // command, title and repeat stay as shown.
        if (m_rows.assign(row, choice, 0)) {
            showCommand(row, true);
            setValue(tagOf(row, kRepeat), m_rows.repeat(row) ? 1 : 0, false);
        }
        break;
    case kCommand:
        // assign stands before the title test so that pages without titles store the command too.
        // The category comes from m_rows, not from the menu.
        if (m_rows.assign(row, m_rows.categoryPosition(row), choice) && m_kind.titles) {
            const std::u16string title = m_rows.commandChoiceText(row, m_rows.commandPosition(row));
            showTitle(row, title);
            m_rows.setTitle(row, title);
        }
        break;
    case kRepeat:
        m_rows.setRepeat(row, choice != 0);
        break;
    // Only title pages get here, as a remainder of 3 needs four values per row.
    default:
        m_rows.setTitle(row, wholeText(value));
        break;
    }
    return kResultOk;
}

} // namespace JMU_HardwareSetup
