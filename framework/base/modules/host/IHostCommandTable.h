#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's commands by category and name.
class IHostCommandTable : public FUnknown {
public:
    static constexpr FUID iid { 0x0BE41FFD, 0xB3594C96, 0x8F5E80F4, 0x9AD84303 };

    // Puts a command of the module's own into the host's command list, so that it can be
    // chosen where host commands are offered: added when the table has none of that category
    // and name; kResultFalse when either text is empty.
    virtual tresult registerCommand(const char8* category, const char8* name) = 0;
    // Takes a command that registerCommand listed out of the list again.
    virtual tresult removeCommand(const char8* category, const char8* name) = 0;
    // Slots of host operations that the modules do not call; a host answers
    // kNotImplemented.
    virtual tresult reserved3() = 0;
    virtual tresult reserved4() = 0;
    // Runs the command: kResultOk when it ran, kResultFalse when the table has no such
    // command.
    virtual tresult performCommand(const char8* category, const char8* name) = 0;
    // Whether the host can run the command now: kResultOk when it can, kResultFalse when the
    // command is disabled or the table has no such command.
    virtual tresult getCommandState(const char8* category, const char8* name) = 0;
    virtual int32 countCategories() = 0;
    // The category's name, kept by the host, into *name; kInvalidArgument for a bad index.
    virtual tresult getCategoryName(int32 category, const char8** name) = 0;
    // The category's index, negative when there is none of that name.
    virtual int32 findCategory(const char8* name) = 0;
    // The category's display text, kept by the host, into *text; kInvalidArgument for a bad
    // index.
    virtual tresult getCategoryTitle(int32 category, const char16** text) = 0;
    // The commands of the category; 0 for a bad index.
    virtual int32 countCommands(int32 category) = 0;
    // The command's name, kept by the host, into *name (null for a command without one);
    // kInvalidArgument for a bad index.
    virtual tresult getCommandId(int32 category, int32 command, const char8** name) = 0;
    virtual tresult reserved13() = 0;
    // The command's index in the category, negative when there is none of that name.
    virtual int32 findCommand(int32 category, const char8* name) = 0;
    virtual tresult reserved15() = 0;
    virtual tresult reserved16() = 0;
    // The command's display text, kept by the host, into *text.
    virtual tresult getCommandName(int32 category, int32 command, const char16** text) = 0;

protected:
    ~IHostCommandTable() = default;
};

} // namespace Quillmark
