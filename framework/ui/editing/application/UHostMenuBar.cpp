#include "ui/editing/application/UHostMenuBar.h"

#include "base/core/object/MetaClass.h"
#include "base/core/string/String.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/controller/UController.h"
#include "ui/application/menus/IMenuBarContainer.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuBar.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/editing/application/GApplication.h"

#include <string>

namespace Quillmark {

namespace {

FUnknown* createHostMenuBar()
{
    return static_cast<IHostMenuBar*>(new UHostMenuBar);
}

MetaClass hostMenuBarClass { nullptr, createHostMenuBar, &UHostMenuBar::kClassId };

// The controller's menu bar while the editor application runs; null otherwise.
UMenuBar* editorMenuBar()
{
    UController* controller = UController::instance();
    if (!controller || !GApplication::instance())
        return nullptr;
    CmObject* object = CmObject::fromInterface(controller->getMenuBar());
    return object && object->isA("UMenuBar") ? static_cast<UMenuBar*>(object) : nullptr;
}

// The entries of one tag are named by the tag in unsigned decimal.
String tagName(uint32 tag)
{
    String name(std::to_string(tag).c_str());
    name.toWideString();
    return name;
}

// The index of the separator numbered position (from 0), or the end of the menu.
int32 separatorIndex(const UMenu& menu, int32 position)
{
    int32 separators = 0;
    for (int32 index = 0; index < menu.countItems(); ++index) {
        if (!menu.getItem(index)->isSeparator())
            continue;
        if (separators++ == position)
            return index;
    }
    return menu.countItems();
}

} // namespace

tresult UHostMenuBar::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostMenuBar>(iid, this, obj))
        return kResultOk;
    if (iid == IMenuBarContainer::iid) {
        UController* controller = UController::instance();
        if (IWindowMenuBar* bar = controller ? controller->getMenuBar() : nullptr)
            return CmObject::fromInterface(bar)->queryInterface(iid, obj);
    }
    return CmObject::queryInterface(iid, obj);
}

tresult UHostMenuBar::insertCommandItem(uint32 tag, const char8* menuName, const char8*, int32 position,
    const char8* category, const char8* name)
{
    UMenuBar* bar = editorMenuBar();
    if (!bar)
        return kResultFailed;
    UMenu* menu = menuName ? bar->findMenuByName(ConstString(menuName)) : nullptr;
    if (!menu)
        return kInvalidArgument;
    int32 index = separatorIndex(*menu, position);
    GCommandManager* manager = GCommandManager::instance();
    GCommand* command = manager ? manager->findCommand(category, name) : nullptr;
    if (manager && !command)
        command = manager->registerCommand(category, name, nullptr, UKeyCode(), nullptr);
    if (command)
        command->setFlags(command->getFlags() & ~GCommand::kApplicationCommand);
    UMenuItem* item = GApplication::instance()->addMenuCommand(menu, category, name, nullptr, index, 0, nullptr);
    if (!item)
        return kResultFailed;
    String itemName = tagName(tag);
    item->setName(itemName.wideText());
    item->setFlags(UMenuItem::kNoTidy, true);
    return kResultOk;
}

tresult UHostMenuBar::removeCommandItems(uint32 tag)
{
    UController* controller = UController::instance();
    if (controller && controller->isQuitting())
        return kResultOk;
    UMenuBar* bar = editorMenuBar();
    if (!bar)
        return kResultFailed;
    String itemName = tagName(tag);
    for (int32 m = 0; m < bar->countMenus(); ++m) {
        UMenu* menu = bar->getMenu(m);
        for (int32 index = menu->countItems() - 1; index >= 0; --index) {
            if (menu->getItem(index)->getName() == itemName)
                menu->removeItem(menu->getItem(index));
        }
    }
    return kResultOk;
}

} // namespace Quillmark
