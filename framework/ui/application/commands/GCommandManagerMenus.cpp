// The command manager's side of the menus: the keys shown beside command items, and the
// macro menus.
#include "ui/application/commands/GCommandManager.h"

#include "base/objects/text/TranslationTable.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandCategory.h"
#include "ui/application/commands/GKeyCommand.h"
#include "ui/application/commands/GMacroCommand.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuBar.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <vector>

namespace Quillmark {

namespace {

void addMenuBar(IWindowMenuBar* bar, std::vector<UMenuBar*>& bars)
{
    CmObject* object = bar ? CmObject::fromInterface(bar) : nullptr;
    if (!object || !object->isTypeOf("UMenuBar", true))
        return;
    auto* menuBar = static_cast<UMenuBar*>(object);
    if (std::find(bars.begin(), bars.end(), menuBar) == bars.end())
        bars.push_back(menuBar);
}

// The menus of the controller's menu bar and of the desktop's windows' menu bars, with
// their sub-menus at every depth.
std::vector<UMenu*> collectCommandMenus()
{
    std::vector<UMenuBar*> bars;
    if (UController* controller = UController::instance())
        addMenuBar(controller->getMenuBar(), bars);
    if (UDesktop* desktop = UDesktop::instance()) {
        CmArray windows;
        desktop->collectWindowsOfClass("UWindow", windows);
        for (CmObject* window : windows)
            addMenuBar(static_cast<UWindow*>(window)->getMenuBar(), bars);
    }
    std::vector<UMenu*> work;
    for (UMenuBar* bar : bars) {
        for (int32 i = 0; i < bar->countMenus(); ++i)
            work.push_back(bar->getMenu(i));
    }
    std::vector<UMenu*> menus;
    while (!work.empty()) {
        UMenu* menu = work.back();
        work.pop_back();
        if (!menu)
            continue;
        menus.push_back(menu);
        for (CmObject* item : menu->getItemList()) {
            if (UMenu* subMenu = static_cast<UMenuItem*>(item)->getSubMenu())
                work.push_back(subMenu);
        }
    }
    return menus;
}

// Calls visit(item, command) for every item of those menus whose target is a command.
template<typename Visit>
void forEachCommandItem(Visit visit)
{
    for (UMenu* menu : collectCommandMenus()) {
        for (CmObject* object : menu->getItemList()) {
            auto* item = static_cast<UMenuItem*>(object);
            CmObject* target = item->getSubMenu() ? nullptr : item->getTarget();
            if (target && target->isTypeOf("GCommand", true))
                visit(*item, *static_cast<GCommand*>(target));
        }
    }
}

} // namespace

UKeyCode GCommandManager::menuKeyOf(UKeyCode key)
{
    if (key.character >= u'a' && key.character <= u'z')
        key.character = char16(key.character - u'a' + u'A');
    return key;
}

bool GCommandManager::getLastKey(const GCommand& command, UKeyCode& key) const
{
    CmArray keys;
    if (!getKeys(command.getCategory().narrowText(), command.getName().narrowText(), keys) || keys.isEmpty())
        return false;
    key = static_cast<GKeyCommand*>(keys.at(keys.count() - 1))->getKey();
    return true;
}

void GCommandManager::updateMenuKeys()
{
    forEachCommandItem([this](UMenuItem& item, GCommand& command) {
        UKeyCode key;
        getLastKey(command, key);
        item.setKey(menuKeyOf(key));
    });
}

void GCommandManager::updateMenuKey(GCommand* command, const UKeyCode& key)
{
    if (!command)
        return;
    forEachCommandItem([command, &key](UMenuItem& item, GCommand& target) {
        if (&target == command)
            item.setKey(menuKeyOf(key));
    });
}

void GCommandManager::updateMenuKeyOf(GCommand& command)
{
    UKeyCode key;
    getLastKey(command, key);
    updateMenuKey(&command, key);
}

OPtr<UMenu> GCommandManager::createMacroMenu()
{
    if (!areMacrosEnabled())
        return nullptr;
    OPtr<UMenu> menu = adoptRef(new UMenu(TranslationTable::translateText(u"Macros"),
        UMenuItem::kColumnBreak | UMenuItem::kNoMnemonic));
    m_macroMenus.add(menu);
    fillMacroMenu(*menu);
    return menu;
}

void GCommandManager::fillMacroMenu(UMenu& menu)
{
    menu.removeAllItems();
    GCommandCategory* macros = areMacrosEnabled() ? findCategory(GMacroCommand::kCategory) : nullptr;
    if (!macros)
        return;
    for (int32 i = 0; i < macros->countCommands(); ++i) {
        GCommand* macro = macros->commandAt(i);
        UCommandMenuItem* item = menu.addCommandItem(macro->getTitle().wideText(), kMacroItemTag, macro);
        UKeyCode key;
        if (item && getLastKey(*macro, key))
            item->setKey(menuKeyOf(key));
    }
}

void GCommandManager::updateMacroMenus()
{
    for (CmObject* menu : m_macroMenus)
        fillMacroMenu(*static_cast<UMenu*>(menu));
}

bool GCommandManager::removeMacroMenu(UMenu* menu)
{
    int32 index = m_macroMenus.indexOfIdentical(menu);
    if (index < 0)
        return false;
    m_macroMenus.removeAt(index);
    return true;
}

} // namespace Quillmark
