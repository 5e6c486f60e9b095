#pragma once

#include "extension/tests/support/HostCallRecord.h"

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostCommands.h"

#include <string>
#include <utility>
#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// The host's command table: the categories a test defines, each with the display texts of
// its commands in order, the commands named by place (the first of each category by the
// first name, ...). Commands added, removed and run go to the host's record.
class CommandTable : public FObject, public IHostCommands {
    QM_REFCOUNT_METHODS(FObject)
public:
    using Category = std::pair<std::string, std::vector<std::u16string>>;

    explicit CommandTable(HostCallRecord& record)
        : m_record(record)
    {
    }

    // The categories and the names of the commands by place.
    void define(std::vector<Category> categories, std::vector<std::string> commandNames);
    // Makes countCategories answer one fewer than findCategory knows.
    void hideLastCategory() { m_hidden = 1; }
    // Makes the state of the command answer kResultFalse (the host cannot run it now).
    void disable(const std::string& category, const std::string& name) { m_disabled.emplace_back(category, name); }

    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult registerCommand(const char8* category, const char8* name) override;
    tresult removeCommand(const char8* category, const char8* name) override;
    tresult reserved3() override { return kNotImplemented; }
    tresult reserved4() override { return kNotImplemented; }
    tresult performCommand(const char8* category, const char8* name) override;
    tresult getCommandState(const char8* category, const char8* name) override;
    int32 countCategories() override { return int32(m_categories.size()) - m_hidden; }
    tresult getCategoryName(int32 category, const char8** name) override;
    int32 findCategory(const char8* name) override;
    // A category's display text is its name.
    tresult getCategoryTitle(int32 category, const char16** text) override;
    int32 countCommands(int32 category) override;
    // Commands past the names given have no name.
    tresult getCommandId(int32 category, int32 command, const char8** name) override;
    tresult reserved13() override { return kNotImplemented; }
    int32 findCommand(int32 category, const char8* name) override;
    tresult reserved15() override { return kNotImplemented; }
    tresult reserved16() override { return kNotImplemented; }
    tresult getCommandName(int32 category, int32 command, const char16** text) override;

private:
    HostCallRecord& m_record;
    std::vector<Category> m_categories;
    // The categories' names as display texts, by index.
    std::vector<std::u16string> m_categoryTitles;
    std::vector<std::string> m_commandNames;
    int32 m_hidden = 0;
    std::vector<HostCallRecord::Command> m_disabled;
};

} // namespace ExtensionTest
