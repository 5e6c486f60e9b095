/*
 * Records skin archives and window requests, and makes a Window for each request unless refuse is
 * set.
 */
#include "extension/tests/support/WindowFactory.h"

#include "base/core/object/OPtr.h"

namespace ExtensionTest {

tresult WindowFactory::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostWindowFactory>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult WindowFactory::registerSkinArchive(void* module, const char16* name)
{
    m_record.windowRegistrations.push_back({ module, name });
    return kResultOk;
}

tresult WindowFactory::createWindow(const char8* templateName, IPlugController* controller, IHostWindow** window)
{
    // Recorded before refuse is looked at, so a refused request shows up too.
    m_record.windowRequests.push_back({ templateName, controller });
    *window = nullptr;
    if (refuse)
        return kResultFalse;
    OPtr<Window> made = adoptRef(new Window);
    made->controller = controller;
    // Set before take, which hands the new window's reference to the caller.
    last = made.get();
    *window = made.take();
    return kResultOk;
}

} // namespace ExtensionTest
