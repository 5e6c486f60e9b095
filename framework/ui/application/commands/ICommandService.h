#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IPlugCommandHandler;

// Commands by category and name for the host side and other modules. Texts handed out
// point into the command manager's strings and stay valid while their category or command
// exists; the ANSI titles are written into one process-wide string per operation, which the
// next call of that operation overwrites.
class ICommandService : public FUnknown {
public:
    static constexpr FUID iid { 0x762F3F61, 0x11D14115, 0x92F97AC6, 0xF239460F };
    static constexpr FUID iid2 { 0x0BE41FFD, 0xB3594C96, 0x8F5E80F4, 0x9AD84303 };

    // Registers the command when unknown and marks it as not the application's own.
    // kResultFalse for an empty text or when the manager refused.
    virtual tresult registerCommand(const char8* category, const char8* name) = 0;
    virtual tresult removeCommand(const char8* category, const char8* name) = 0;
    virtual tresult addCommandHandler(IPlugCommandHandler* handler) = 0;
    // kResultFalse when no handler wraps this one.
    virtual tresult removeCommandHandler(IPlugCommandHandler* handler) = 0;
    // kResultOk performed, kResultFailed refused, kResultFalse nobody acted. From another
    // thread the command is performed later on the main thread and kResultOk answered.
    virtual tresult performCommand(const char8* category, const char8* name) = 0;
    // kResultOk when the command can be performed now.
    virtual tresult queryCommand(const char8* category, const char8* name) = 0;
    virtual int32 getCategoryCount() = 0;
    virtual tresult getCategoryName(int32 index, const char8** name) = 0;
    virtual int32 getCategoryIndex(const char8* name) = 0;
    virtual tresult getCategoryTitle(int32 index, const char8** title) = 0;
    // -1 for a bad index.
    virtual int32 getCommandCount(int32 categoryIndex) = 0;
    virtual tresult getCommandName(int32 categoryIndex, int32 commandIndex, const char8** name) = 0;
    virtual tresult getCommandTitle(int32 categoryIndex, int32 commandIndex, const char8** title) = 0;
    // -1 when absent; kInvalidArgument for a bad category or a null name.
    virtual int32 getCommandIndex(int32 categoryIndex, const char8* name) = 0;
    virtual tresult getRememberedCommand(const char8** category, const char8** name) = 0;
    virtual tresult getCategoryTitleW(int32 index, const char16** title) = 0;
    virtual tresult getCommandTitleW(int32 categoryIndex, int32 commandIndex, const char16** title) = 0;

protected:
    ~ICommandService() = default;
};

} // namespace Quillmark
