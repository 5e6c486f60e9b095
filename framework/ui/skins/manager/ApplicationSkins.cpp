/*
 * Passes the application's skin requests on to the global holder and manager. Questions about
 * packs go to the manager and answer false when there is none, whereas loading goes to the holder
 * and needs no manager. To change the skin, load comes first and setCurrentSkin after it, since
 * the latter uses the description the holder has by then.
 */
#include "ui/skins/manager/ApplicationSkins.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/files/FNPath.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/manager/FSkinManager.h"
#include "ui/skins/manager/FSkinPack.h"

namespace Quillmark {

namespace {

bool installApplicationSkins(OneTimeProcedure&)
{
    ApplicationSkins::install();
    return true;
}

OneTimeProcedure applicationSkinsInstall { true, installApplicationSkins, "ApplicationSkins", 0 };

} // namespace

void ApplicationSkins::makeHolder() { UIWizard::instance(); }

bool ApplicationSkins::hasManager() { return FSkinManager::instance() != nullptr; }

bool ApplicationSkins::checkSkin(const FNPath& path, bool report)
{
    FSkinManager* manager = FSkinManager::instance();
    return manager && manager->checkSkin(path, report);
}

bool ApplicationSkins::contains(const FNPath& path)
{
    FSkinManager* manager = FSkinManager::instance();
    return manager && manager->contains(path);
}

bool ApplicationSkins::getDefaultSkin(FNPath& path)
{
    FSkinManager* manager = FSkinManager::instance();
    if (!manager)
        return false;
    path = manager->getDefaultSkin();
    return true;
}

// A pack counts only when its location is an FNPath, which the cast below relies on; on false,
// path is left as it was.
bool ApplicationSkins::getFirstPack(FNPath& path)
{
    FSkinManager* manager = FSkinManager::instance();
    FSkinPack* pack = manager ? manager->getPack(0) : nullptr;
    const FPath* location = pack ? pack->getLocation() : nullptr;
    if (!location || !location->isTypeOf("FNPath", true))
        return false;
    path = *static_cast<const FNPath*>(location);
    return true;
}

bool ApplicationSkins::load(const FNPath& path, String& errorText, String& errorContext)
{
    UIWizard& holder = UIWizard::instance();
    if (!holder.loadFromPath(path)) {
        errorText = holder.getErrorText();
        errorContext = holder.getErrorContext();
        return false;
    }
    // Resources are loaded before the listeners hear of the reload, so they find them ready. A
    // failed load returns earlier and tells no listener.
    holder.getDescription()->preloadResources();
    holder.notifyReloadListeners();
    return true;
}

void ApplicationSkins::setCurrentSkin(const FNPath& path)
{
    if (FSkinManager* manager = FSkinManager::instance())
        manager->setCurrentSkin(path, *UIWizard::instance().getDescription());
}

// Drops the global reference only; a manager held elsewhere lives on.
void ApplicationSkins::releaseManager() { FSkinManager::setInstance(nullptr); }

void ApplicationSkins::install()
{
    static ApplicationSkins skins;
    // Skins set earlier are kept, so repeated calls change nothing.
    if (!applicationSkins())
        setApplicationSkins(&skins);
}

} // namespace Quillmark
