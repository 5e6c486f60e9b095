/*
 * Finds controllers and objects by name, where slashes step down through sub-controllers.
 * resolveValue is the general entry; it sends slash paths to resolveObjectPath, which uses
 * walkObjectPath to reach the owner.
 */
#include "ui/skins/holder/UIWizard.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/preferences/GPreferenceValueAccessor.h"
#include "ui/skins/holder/ValueDefineStore.h"
#include "ui/views/controller/IController.h"

#include <cstring>

namespace Quillmark {

// For "mixer/strip/gain" it asks for "mixer", then "strip", and leaves "gain" in last. If "mixer"
// is missing, the result is null and last holds the unwalked rest, "strip/gain".
IController* UIWizard::walkObjectPath(const char8* path, IController* controller, String& last)
{
    const char8* part = path;
    for (const char8* slash = std::strchr(part, '/'); controller && slash; slash = std::strchr(part, '/')) {
        String name(part, static_cast<int32>(slash - part));
        name.trim();
        controller = controller->getSubController(name.narrowText());
        part = slash + 1;
    }
    last.assign(part);
    last.trim();
    return controller;
}

CmObject* UIWizard::resolveObjectPath(const char8* path, IController* controller)
{
    if (!path || !controller || !std::strchr(path, '/'))
        return nullptr;
    String last;
    IController* owner = walkObjectPath(path, controller, last);
    return owner ? owner->getObject(last.narrowText()) : nullptr;
}

OPtr<CmObject> UIWizard::resolveValue(const char8* name, IController* controller)
{
    if (!name || !*name)
        return nullptr;
    String text(substituteVariables(name, false));
    CmObject* value = nullptr;
    ValueDefineStore* definitions = ValueDefineStore::instance();
    // The test runs on substituted text, so a variable can supply the slash. Plain names try the
    // defined values before the controller.
    if (std::strchr(text.narrowText(), '/'))
        value = resolveObjectPath(text.narrowText(), controller);
    else if (UValue* defined = definitions ? definitions->find(text.narrowText(), controller) : nullptr)
        value = defined;
    else if (controller)
        value = controller->getObject(text.narrowText());
    // Preferences are the last resort, also for a path that led nowhere.
    if (!value)
        value = GPreferenceValueAccessor::findValue(text.narrowText());
    IPtr<CmObject> shared(value);
    return OPtr<CmObject>(shared.take(), Adopt);
}

} // namespace Quillmark
