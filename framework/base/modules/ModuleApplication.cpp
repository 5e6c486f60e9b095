#include "base/modules/IModuleApplication.h"

namespace Quillmark {

namespace {

IModuleApplication* application = nullptr;

} // namespace

IModuleApplication* moduleApplication()
{
    return application;
}

void setModuleApplication(IModuleApplication* value)
{
    application = value;
}

void showModuleStatusText(const char16* text)
{
    if (application)
        application->showStatusText(text);
}

} // namespace Quillmark
