/*
 * An event handler whose execute runs a script for the stored view.
 */
#include "ui/skins/scripting/UIScriptExecutor.h"

#include "ui/skins/scripting/UIScript.h"

namespace Quillmark {

UIScriptExecutor::UIScriptExecutor(UIScript* script, UView* view)
    : m_script(script)
    , m_view(view)
{
}

UIScriptExecutor::UIScriptExecutor(const UIScriptExecutor& other)
    : UIEventHandler(other)
    , m_script(other.m_script)
    , m_view(other.m_view)
{
}

UIScriptExecutor::~UIScriptExecutor() = default;

void UIScriptExecutor::execute()
{
    // A local reference keeps the script alive even if its run destroys this executor.
    if (IPtr<UIScript> script = m_script)
        script->runForView(m_view);
}

} // namespace Quillmark
