/*
 * Implements the script object whose one method turns its first argument into text and shows it in
 * an alert box.
 */
#include "ui/skins/scripting/USAlert.h"

#include "base/core/runtime/Alert.h"
#include "base/modules/scripting/FScriptArgs.h"

namespace Quillmark {

namespace {

const FScriptMemberInfo alertProperties[] = {
    { FScriptMemberInfo::kPlaceholderId, "", 0, "" },
};

const FScriptMemberInfo alertMethods[] = {
    { USAlert::kWarn, "warn", 1, "" },
};

} // namespace

const FScriptClassInfo USAlert::classInfo = { "Alert", USAlert::create, 1, alertProperties, 1, alertMethods };

int32 USAlert::invoke(int32 methodId, const FScriptArgs& args, VariantValue&)
{
    if (methodId != kWarn)
        return kNotHandled;
    // A call without an argument, or with an empty text, counts as handled but shows no box.
    if (args.count < 1)
        return kDone;
    String text(*args.at(0));
    text.toWideString();
    if (!text.isEmpty())
        showAlert(text.wideText());
    return kDone;
}

IScriptObject* USAlert::create(const FScriptArgs&)
{
    return new USAlert;
}

} // namespace Quillmark
