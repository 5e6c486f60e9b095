/*
 * Hands out one static service object through the class factory, or null while UController
 * suppresses alerts. Both kinds of alert end in showAlertBox.
 */
#include "ui/skins/alerts/UAlertService.h"

#include "base/core/object/MetaClass.h"
#include "base/core/runtime/Alert.h"
#include "ui/application/controller/UController.h"
#include "ui/skins/alerts/AlertBox.h"

namespace Quillmark {

namespace {

FUnknown* createAlertService()
{
    // Tested at creation only: showWarning and askQuestion do not repeat it.
    if (UController::areAlertsSuppressed())
        return nullptr;
    return &UAlertService::instance();
}

MetaClass alertServiceClass { nullptr, createAlertService, &IAlertService::iid };

} // namespace

UAlertService& UAlertService::instance()
{
    // Built on the first call, and once only even when threads race for it.
    static UAlertService service;
    return service;
}

tresult UAlertService::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IAlertService>(iid, this, obj) || answerInterface<FUnknown>(iid, this, obj))
        return kResultOk;
    // A caller that looks at the pointer alone must find null after a refused id.
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}

int32 UAlertService::showWarning(const char16* message, const char16* title1, const char16* title2,
    const char16* title3)
{
    return showAlertBox(message, kAlertWarning, title1, title2, title3, nullptr);
}

int32 UAlertService::askQuestion(const char16* message, const char16* title1, const char16* title2,
    const char16* title3, bool* notAgain)
{
    return showAlertBox(message, kAlertQuestion, title1, title2, title3, notAgain);
}

} // namespace Quillmark
