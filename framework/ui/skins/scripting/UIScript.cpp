/*
 * Runs a script with the shared UI context attached to one view, so the attachment lasts no longer
 * than the run itself.
 */
#include "ui/skins/scripting/UIScript.h"

#include "ui/skins/scripting/UIScriptContext.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

UIScript::UIScript(IScriptEngineContext::Handle handle)
    : FScript(handle, UIScriptContext::instance())
{
}

void UIScript::runForView(UView* view)
{
    auto* context = static_cast<UIScriptContext*>(getContext());
    if (view && context)
        context->setView(view);
    run();
    if (view && context)
        context->setView(nullptr);
}

} // namespace Quillmark
