#include "ui/application/application/UPluginApplication.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/text/TranslationTable.h"
#include "base/preferences/FDefaultPool.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/controller/UController.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

UPluginApplication::UPluginApplication(const char8* name)
    : UApplication(kPlugInMode, name)
{
}

UPluginApplication::~UPluginApplication()
{
    FDefaultPool& pool = FDefaultPool::global();
    pool.save(true);
    pool.close();
}

bool UPluginApplication::initialize()
{
    // The modules show their built-in texts; no language file is read.
    if (TranslationTable* table = TranslationTable::instance())
        table->load(true);
    makeDefaultSchemes();
    runInit();
    if (hasFailed()) {
        OneTimeProcedure::terminateAll();
        return false;
    }
    if (!OneTimeProcedure::runInit(99))
        return false;
    startUp();
    return true;
}

bool UPluginApplication::createDefaultSchemes()
{
    if (!UApplicationSchemes::getMainScheme()) {
        OPtr<UScheme> main = adoptRef(new UScheme);
        UApplicationSchemes::setMainScheme(main.get());
    }
    UScheme* main = UApplicationSchemes::getMainScheme();
    if (!UApplicationSchemes::getDialogScheme())
        UApplicationSchemes::setDialogScheme(main);
    if (!UApplicationSchemes::getSystemScheme())
        UApplicationSchemes::setSystemScheme(main);
    UApplicationSchemes::setCurrentScheme(main);
    return true;
}

void UPluginApplication::runInit()
{
    OneTimeProcedure::runInit(0);
    FDefaultPool::global().load();
}

// The process's current directory stays as the host set it: module files are found by
// their full paths.
void UPluginApplication::startUp()
{
    OneTimeProcedure::runInit(100);
    awaitSkinLoader();
    closeStartupWindow();
    UController* controller = UController::instance();
    if (controller && !controller->isQuitting())
        FDefaultPool::global().applyLoaded();
}

} // namespace Quillmark
