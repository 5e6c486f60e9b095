/*
 * Passes the select and can-select messages of a command item on to an outside target and turns
 * its results into message answers.
 */
#include "ui/application/menus/UPluginMenuTarget.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/menus/UCommandMenuItem.h"

namespace Quillmark {

int32 UPluginMenuTarget::handleMessage(FMessage& message)
{
    bool selecting = message.name() == GCommand::kMenuSelect;
    if (!selecting && !(message.name() == GCommand::kMenuCanSelect))
        return 0;
    if (!m_target)
        return -1;
    UMenuItem* item = UMenuItem::cast(message.getObject(GCommand::kMenuItemAttribute));
    if (selecting) {
        if (item)
            m_target->onSelect(item->asEntry());
        return 1;
    }
    if (!item)
        return 0;
    tresult result = m_target->canSelect(item->asEntry());
    if (result == kResultOk)
        return UCommandMenuItem::kSelectable;
    // kNotImplemented leaves the decision open, while another failure answers 0, the same as a
    // message not handled here.
    return result == kNotImplemented ? UCommandMenuItem::kNoOpinion : 0;
}

} // namespace Quillmark
