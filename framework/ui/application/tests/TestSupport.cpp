/*
 * Sets the controller's platform for as long as an object lives, and lets the test window answer
 * the model query by comparing pointers.
 */
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/application/tests/TestWindow.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/controller/UController.h"

namespace Quillmark::AppTest {

PlatformInstalled::PlatformInstalled(IControllerPlatform* platform)
{
    UController::setPlatform(platform);
}

PlatformInstalled::~PlatformInstalled()
{
    // Sets null and not the earlier platform, so these objects do not nest.
    UController::setPlatform(nullptr);
}

int32 TestWindow::handleMessage(FMessage& message)
{
    if (message.isMessage("ModelCompare"))
        return message.getObject("Model") == model ? 1 : 0;
    return UWindow::handleMessage(message);
}

} // namespace Quillmark::AppTest
