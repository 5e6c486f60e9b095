#pragma once

#include "extension/setup/JMU_KeyPageKind.h"
#include "extension/setup/JMU_UserAssignableBank.h"
#include "extension/setup/SetupController.h"

namespace JMU_HardwareSetup {

// One key page of the master window: per key row a category menu ("category<n>"), a
// command menu ("command<n>"), a repeat flag ("repeat<n>") and on title pages a title
// ("title<n>"), n counting rows from 1. Every change goes into the setup model at once;
// choosing a category picks its first command and, on title pages, names the key after
// it. A page whose bank the setup item lacks is disabled and edits nothing. Made, then
// initialized, by its container; main thread only.
class KeyPageController final : public SetupController {
public:
    // The value kinds of a row, in their tag order.
    enum RowValue : Quillmark::int32 {
        kCategory = 0,
        kCommand = 1,
        kRepeat = 2,
        kTitle = 3,
    };

    // bankIndex counts the kind's pages from 0.
    KeyPageController(Quillmark::IHostServiceDirectory* hostContext, const KeyPageKind& kind, Quillmark::int32 bankIndex);

    // The values of every row, then reload. Always kResultOk.
    Quillmark::tresult initialize();
    // Shows the setup model's assignments on every row that has all its values.
    void reload();

    bool isDisabled() const { return m_disabled; }
    // The tag of a row's value; a page without titles has no kTitle.
    Quillmark::int32 tagOf(Quillmark::int32 row, RowValue value) const { return row * valuesPerRow() + value; }

    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;

private:
    Quillmark::int32 valuesPerRow() const { return m_kind.titles ? 4 : 3; }
    void addRowValues(Quillmark::int32 row, const std::vector<const Quillmark::char16*>& categories);
    // The command menu of the row refilled and set to the row's command; on title pages,
    // with nameKey set, the key named after that command.
    void showCommand(Quillmark::int32 row, bool nameKey);
    void showTitle(Quillmark::int32 row, const std::u16string& title) const;
    void disableAll() const;

    const KeyPageKind& m_kind;
    const Quillmark::int32 m_bank;
    UserAssignableBank m_rows;
    bool m_disabled = false;
};

} // namespace JMU_HardwareSetup
