#pragma once

#include "base/modules/scripting/FScriptClassInfo.h"
#include "base/modules/scripting/FScriptObject.h"

namespace Quillmark {

// "Application": the application's name and version, and command(category, name,
// execute), which asks whether a command can run or runs it. Only commands that the
// module allowed with allowCommand are reached; any other is refused.
class USApplication : public FScriptObject {
    QM_CLASS(USApplication, FScriptObject)
public:
    enum Property : int32 { kName = 0,
        kVersion = 1 };
    enum Method : int32 { kCommand = 0 };
    static const FScriptClassInfo classInfo;

    USApplication() = default;
    USApplication(const USApplication& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new USApplication(*this); }

    const FScriptClassInfo* getClassInfo() override { return &classInfo; }
    int32 getProperty(int32 id, VariantValue& out) override;
    // command: the result is 1 when the command manager answered kResultOk, else 0 (and 0
    // for a command not allowed).
    int32 invoke(int32 methodId, const FScriptArgs& args, VariantValue& result) override;

    static IScriptObject* create(const FScriptArgs& args);

    // Lets scripts reach the command of that category and name (compared exactly).
    static void allowCommand(const char8* category, const char8* name);
    // No command is allowed any more.
    static void clearAllowedCommands();
    static bool isCommandAllowed(const char8* category, const char8* name);
};

} // namespace Quillmark
