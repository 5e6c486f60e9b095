#include "ui/application/commands/GCommandValue.h"

#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"

namespace Quillmark {

QM_REGISTER_CLASS(GCommandValue, &UValue::metaClassRecord);

GCommandValue::GCommandValue(GCommand* command)
{
    setTarget(command, 0, false);
}

GCommandValue::GCommandValue(const char8* category, const char8* name)
{
    GCommandManager* manager = GCommandManager::instance();
    if (GCommand* command = manager ? manager->findCommand(category, name) : nullptr)
        setTarget(command, 0, false);
}

GCommand* GCommandValue::getCommand() const
{
    CmObject* target = const_cast<GCommandValue*>(this)->getTarget();
    return target && target->isTypeOf("GCommand", true) ? static_cast<GCommand*>(target) : nullptr;
}

} // namespace Quillmark
