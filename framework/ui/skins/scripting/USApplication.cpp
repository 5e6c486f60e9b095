/*
 * Gives scripts the application's name and version and lets them query or perform commands from an
 * allowlist. The list is one static object shared by all instances and starts empty; allowCommand
 * fills it, and invoke consults it before a command reaches the manager. Scripts cannot tell a
 * refused command from one the manager turned down, since both answer 0.
 */
#include "ui/skins/scripting/USApplication.h"

#include "base/modules/scripting/FScriptArgs.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/commands/GCommandManager.h"

#include <string>
#include <utility>
#include <vector>

namespace Quillmark {

namespace {

const FScriptMemberInfo applicationProperties[] = {
    { USApplication::kName, "name", 0, "" },
    { USApplication::kVersion, "version", 0, "" },
};

const FScriptMemberInfo applicationMethods[] = {
    { USApplication::kCommand, "command", 3, "" },
};

// The commands scripts may reach, as category and name; main thread only.
std::vector<std::pair<std::string, std::string>>& scriptCommandAllowlist()
{
    // Built on first use, so allowCommand also works while other static objects are still being
    // initialised.
    static std::vector<std::pair<std::string, std::string>> allowed;
    return allowed;
}

} // namespace

const FScriptClassInfo USApplication::classInfo
    = { "Application", USApplication::create, 2, applicationProperties, 1, applicationMethods };

void USApplication::allowCommand(const char8* category, const char8* name)
{
    // Null names and pairs already listed are dropped, so the list holds a pair once.
    if (category && name && !isCommandAllowed(category, name))
        scriptCommandAllowlist().emplace_back(category, name);
}

void USApplication::clearAllowedCommands()
{
    scriptCommandAllowlist().clear();
}

bool USApplication::isCommandAllowed(const char8* category, const char8* name)
{
    for (const auto& [allowedCategory, allowedName] : scriptCommandAllowlist()) {
        // Compares the characters, case included: "Edit" does not match "edit". Both arguments
        // must be non-null.
        if (allowedCategory == category && allowedName == name)
            return true;
    }
    return false;
}

int32 USApplication::getProperty(int32 id, VariantValue& out)
{
    UApplication* application = UApplication::instance();
    if (!application)
        return kNotHandled;
    // An unknown id leaves out untouched but still counts as handled.
    if (id == kName)
        answerText(out, application->getApplicationName());
    else if (id == kVersion)
        answerText(out, application->getVersion());
    return kDone;
}

int32 USApplication::invoke(int32 methodId, const FScriptArgs& args, VariantValue& result)
{
    if (!UApplication::instance() || methodId != kCommand)
        return kNotHandled;
    const char8* category = textOf(args.at(0));
    const char8* name = textOf(args.at(1));
    if (!category || !name)
        return kNotHandled;
    GCommandManager* commands = GCommandManager::instance();
    if (!commands || !isCommandAllowed(category, name)) {
        answerInteger(result, 0);
        return kDone;
    }
    const VariantValue* execute = args.at(2);
    // Only an integer 0 asks without running; the owner bit is masked off before the type is
    // compared. A missing argument, a 1 or a value of another type performs the command.
    bool onlyAsk = execute && (execute->type & ~VariantValue::kOwner) == VariantValue::kInteger && execute->intValue == 0;
    tresult answer = onlyAsk ? commands->queryCommand(category, name) : commands->performCommand(category, name);
    answerInteger(result, answer == kResultOk ? 1 : 0);
    return kDone;
}

IScriptObject* USApplication::create(const FScriptArgs&)
{
    return new USApplication;
}

} // namespace Quillmark
