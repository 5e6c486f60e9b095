#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostCommands.h"

#include <memory>
#include <string>
#include <vector>

namespace hostsim {

class HostRecord;

// The host's commands by category and name, each with the display text the host shows for
// it. Categories and commands keep the order in which they were added. Every command added,
// removed and run lands in the record.
class HostCommandTable final : public Quillmark::FObject, public Quillmark::IHostCommands {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit HostCommandTable(HostRecord& record)
        : m_record(record)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Adds the commands the host offers from its start, each with its name as display text.
    // The record does not list them: they are the host's own, not something a module did.
    void addDefaultCommands();

    // Adds the command with its display text (the name when title is empty); a command
    // already there keeps its text. False when either name is empty.
    bool addCommand(const std::string& category, const std::string& name, const std::string& title);

    Quillmark::tresult registerCommand(const Quillmark::char8* category, const Quillmark::char8* name) override;
    // kResultOk also when there is no such command.
    Quillmark::tresult removeCommand(const Quillmark::char8* category, const Quillmark::char8* name) override;
    Quillmark::tresult reserved3() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved4() override { return Quillmark::kNotImplemented; }
    // A disabled command does not run (kResultFalse).
    Quillmark::tresult performCommand(const Quillmark::char8* category, const Quillmark::char8* name) override;
    Quillmark::tresult getCommandState(const Quillmark::char8* category, const Quillmark::char8* name) override;
    // Enables or disables a command, as the host does when it cannot run one now; false when
    // there is no such command.
    bool setCommandEnabled(const std::string& category, const std::string& name, bool enabled);
    Quillmark::int32 countCategories() override { return static_cast<Quillmark::int32>(m_categories.size()); }
    Quillmark::tresult getCategoryName(Quillmark::int32 category, const Quillmark::char8** name) override;
    Quillmark::int32 findCategory(const Quillmark::char8* name) override;
    // A category's display text is its name.
    Quillmark::tresult getCategoryTitle(Quillmark::int32 category, const Quillmark::char16** text) override;
    Quillmark::int32 countCommands(Quillmark::int32 category) override;
    Quillmark::tresult getCommandId(Quillmark::int32 category, Quillmark::int32 command,
        const Quillmark::char8** name) override;
    Quillmark::tresult reserved13() override { return Quillmark::kNotImplemented; }
    Quillmark::int32 findCommand(Quillmark::int32 category, const Quillmark::char8* name) override;
    Quillmark::tresult reserved15() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved16() override { return Quillmark::kNotImplemented; }
    // kInvalidArgument for a bad index or a null out pointer.
    Quillmark::tresult getCommandName(Quillmark::int32 category, Quillmark::int32 command,
        const Quillmark::char16** text) override;

private:
    struct Command {
        std::string name;
        // Apart from the entry, so that the text handed out stays where it is while the
        // command exists.
        std::unique_ptr<std::u16string> title;
        bool enabled = true;
    };
    struct Category {
        std::string name;
        std::unique_ptr<std::u16string> title;
        std::vector<Command> commands;
    };
    // The category of the index, or null.
    const Category* categoryAt(Quillmark::int32 category) const;
    // The command of the indexes, or null.
    const Command* commandAt(Quillmark::int32 category, Quillmark::int32 command) const;

    // Adds the command unless the category already holds it; true when it was added.
    bool insertCommand(const std::string& category, const std::string& name, const std::string& title);
    // The index of the category or command of that name; -1 when there is none.
    Quillmark::int32 categoryIndex(const std::string& name) const;
    Quillmark::int32 commandIndex(Quillmark::int32 category, const std::string& name) const;
    // The command of that category and name; null when there is none.
    Command* findEntry(const Quillmark::char8* category, const Quillmark::char8* name);

    HostRecord& m_record;
    std::vector<Category> m_categories;
};

} // namespace hostsim
