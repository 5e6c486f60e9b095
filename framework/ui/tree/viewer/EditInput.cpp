#include "ui/tree/viewer/EditInput.h"

#include "ui/application/controller/UController.h"

namespace Quillmark::EditInput {

int32 modifierState()
{
    UController* controller = UController::instance();
    return controller ? controller->getModifierState() : 0;
}

bool pollInput()
{
    UController* controller = UController::instance();
    if (!controller)
        return false;
    controller->flushDisplay();
    return !controller->isQuitting();
}

bool isEscapeDown()
{
    UController* controller = UController::instance();
    return controller && controller->isEscapeDown();
}

bool isDoubleClick()
{
    UController* controller = UController::instance();
    return controller && controller->isDoubleClick();
}

bool isDragStarted()
{
    UController* controller = UController::instance();
    return controller && controller->isDrag();
}

int32 mouseButtons()
{
    UController* controller = UController::instance();
    return controller ? controller->getMouseButtons() : 0;
}

} // namespace Quillmark::EditInput
