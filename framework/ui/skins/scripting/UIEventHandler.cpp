#include "ui/skins/scripting/UIEventHandler.h"

#include "ui/skins/scripting/UIEventHandlerSet.h"

namespace Quillmark {

void UIEventHandler::detach()
{
    if (m_set)
        m_set->forgetCurrent(this);
}

} // namespace Quillmark
