#include "ui/tree/editing/EditContextFilter.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/tree/editing/GEditController.h"

namespace Quillmark {

EditContextFilter::EditContextFilter(GEditController* controller, UWindow* window)
    : m_controller(controller)
    , m_window(window)
{
}

bool EditContextFilter::match(UMenuItem& item)
{
    if (!item.isTypeOf("UMenuItem", true) || !m_controller)
        return false;
    CmObject* target = item.getTarget();
    if (!target || item.isHidden() || !target->isTypeOf("GCommand", true))
        return false;
    auto* command = static_cast<GCommand*>(target);
    if (command->getCategory() == String("File"))
        return false;
    OPtr<GAction> action = adoptRef(new GAction(command->getCategory().narrowText(), command->getName().narrowText()));
    FMessage question("CanInterpret");
    question.setObject("Action", action.get(), false);
    if (m_controller->handleMessage(question) >= 1)
        return true;
    GCommandManager* manager = GCommandManager::instance();
    return manager && m_window && manager->dispatchEditorAction(question);
}

} // namespace Quillmark
