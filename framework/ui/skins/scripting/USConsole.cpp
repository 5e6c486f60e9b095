/*
 * Writes a script's text to the console of the context the object is bound to. The console is
 * looked up at each call, so without one the text is dropped and the call still counts as handled.
 */
#include "ui/skins/scripting/USConsole.h"

#include "base/modules/scripting/FScriptArgs.h"
#include "base/modules/scripting/FScriptContext.h"
#include "base/runtime/console/FConsole.h"

namespace Quillmark {

namespace {

// Holds no real property, only a placeholder entry, which the first 1 in classInfo counts.
const FScriptMemberInfo consoleProperties[] = {
    { FScriptMemberInfo::kPlaceholderId, "", 0, "" },
};

const FScriptMemberInfo consoleMethods[] = {
    { USConsole::kPrint, "print", 1, "" },
};

} // namespace

const FScriptClassInfo USConsole::classInfo = { "Console", USConsole::create, 1, consoleProperties, 1, consoleMethods };

int32 USConsole::invoke(int32 methodId, const FScriptArgs& args, VariantValue&)
{
    if (methodId != kPrint)
        return kNotHandled;
    FConsole* console = m_context ? m_context->getConsole() : nullptr;
    if (args.count < 1 || !console)
        return kDone;
    String text(*args.at(0));
    text.toWideString();
    if (!text.isEmpty())
        console->write(text.wideText());
    return kDone;
}

IScriptObject* USConsole::create(const FScriptArgs& args)
{
    return new USConsole(FScriptContext::ownerOf(args.context));
}

} // namespace Quillmark
