#include "ui/application/menus/ModuleMenus.h"

#include "base/modules/components/FComponentRegistry.h"
#include "base/objects/object/FModuleBase.h"
#include "base/modules/libraries/FModuleManager.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"

namespace Quillmark {

OPtr<UMenu> createModuleMenu(const FModuleManager& manager, CmObject* target)
{
    OPtr<UMenu> menu = adoptRef(new UMenu);
    for (int32 i = 0; i < manager.countModules(); ++i) {
        String name;
        manager.getModule(i)->getName(name);
        name.toWideString();
        menu->addCommandItem(name.wideText(), i, target);
    }
    return menu;
}

OPtr<UMenu> buildComponentMenu(FComponentRegistry& registry, const char8* category, CmObject* target)
{
    registry.scanModules();
    OPtr<UMenu> menu = adoptRef(new UMenu);
    for (int32 i = 0; FComponentDescription* component = registry.findComponent(category, i); ++i) {
        String title(component->name());
        title.toWideString();
        UCommandMenuItem* item = menu->addCommandItem(title.wideText(), i, target);
        char8 classId[33];
        component->getCID().toString(classId);
        String name(classId);
        name.toWideString();
        item->setName(name.wideText());
    }
    if (menu->countItems() == 0)
        return nullptr;
    return menu;
}

} // namespace Quillmark
