#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;

// What the module manager, the component registry and the service manager tell the
// application object while the module starts. The application installs itself with
// setModuleApplication while it exists; without one nothing is told.
class IModuleApplication {
public:
    // A start-up status text (a module, a class, a service); empty clears it.
    virtual void showStatusText(const char16* text) = 0;
    // A component joined the registry.
    virtual void componentAdded(CmObject* component) = 0;

protected:
    ~IModuleApplication() = default;
};

// Null while no application exists.
IModuleApplication* moduleApplication();
void setModuleApplication(IModuleApplication* application);

// Shows the text when an application exists.
void showModuleStatusText(const char16* text);

} // namespace Quillmark
