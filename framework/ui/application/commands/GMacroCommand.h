#pragma once

#include "base/objects/containers/CmArray.h"
#include "ui/application/commands/GCommand.h"

namespace Quillmark {

// A command of the category "Macro" that performs a list of other commands as one undoable
// step. The list borrows its commands: the command manager removes a command from every
// macro before the command goes.
class GMacroCommand : public GCommand {
    QM_CMOBJECT_CLASS(GMacroCommand, GCommand)
public:
    static constexpr const char8* kCategory = "Macro";

    explicit GMacroCommand(const char8* name = nullptr, const char16* title = nullptr);
    GMacroCommand(const GMacroCommand& other);
    GMacroCommand& operator=(const GMacroCommand&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GMacroCommand(*this); }

    // 0 while a modal window is open or without commands; otherwise the commands in order
    // inside one undo group, stopping at the first that answers -1.
    int32 perform(int32 keyValue) override;
    // The first command's answer; false without commands.
    bool canPerform(FMessage* message) override;

    int32 countCommands() const { return m_commands.count(); }
    GCommand* commandAt(int32 index) const;
    void appendCommand(GCommand* command) { m_commands.add(command); }
    void insertCommand(int32 index, GCommand* command) { m_commands.insertAt(index, command); }
    bool removeCommand(GCommand* command) { return m_commands.remove(command); }
    bool containsCommand(GCommand* command) const { return m_commands.containsIdentical(command); }
    bool removeCommand(const char8* category, const char8* name);
    // The command found in the command manager, or registered there with that title and no
    // key; false when neither works.
    bool appendCommand(const char8* category, const char8* name, const char16* title);

private:
    CmArray m_commands;
};

} // namespace Quillmark
