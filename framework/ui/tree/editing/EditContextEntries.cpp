#include "ui/tree/editing/EditContextEntries.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "platform/system/Assert.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandCategory.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/controller/UController.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuBar.h"
#include "ui/tree/editing/EditContextFilter.h"
#include "ui/tree/editing/GEditController.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/window/UWindow.h"

#include <vector>

namespace Quillmark {

namespace {

constexpr const char8* kWholeMenuAttribute = "one2oneContext";
constexpr const char8* kFileCategory = "File";
constexpr const char16* kTitleJoint = u" - ";

UMenuBar* menuBarOf(IWindowMenuBar* bar)
{
    CmObject* object = bar ? CmObject::fromInterface(bar) : nullptr;
    return object && object->isTypeOf("UMenuBar", true) ? static_cast<UMenuBar*>(object) : nullptr;
}

// The window's own bar when windows carry their own, else the application's.
UMenuBar* contextMenuBar(CmObject* window)
{
    IViewApplication* application = viewApplication();
    if (application && application->getWindowMode() == IViewApplication::kFrameOwned) {
        if (!window || !window->isTypeOf("UWindow", true))
            return nullptr;
        return menuBarOf(static_cast<UWindow*>(window)->getMenuBar());
    }
    UController* controller = UController::instance();
    return controller ? menuBarOf(controller->getMenuBar()) : nullptr;
}

void addOwedSeparator(UMenu& menu, bool& separator)
{
    if (!separator)
        return;
    menu.addCommandItem(UCommandMenuItem::kSeparatorTitle, 0, nullptr);
    separator = false;
}

int32 depthOf(UMenu& menu)
{
    int32 depth = 0;
    for (UMenu* parent = menu.getParentMenu(); parent; parent = parent->getParentMenu())
        ++depth;
    return depth;
}

void copyEntry(UMenu& into, UMenuItem& entry, const String& title)
{
    UCommandMenuItem* copy = into.addCommandItem(title.wideText(), entry.getTag(), entry.getTarget(), entry.getIcon());
    if (copy)
        copy->setChecked(entry.isChecked());
}

// The commands of one category the controller interprets, as a submenu or one entry.
void addCategoryEntries(UMenu& menu, GEditController& controller, GCommandCategory& category, FMessage& question,
    GAction& action, bool& separator)
{
    action.setCategory(category.getName().narrowText());
    std::vector<GCommand*> commands;
    for (int32 i = 0; i < category.countCommands(); ++i) {
        GCommand* command = category.commandAt(i);
        action.setName(command->getName().narrowText());
        if (controller.handleMessage(question) > 0)
            commands.push_back(command);
    }
    if (commands.empty())
        return;
    addOwedSeparator(menu, separator);
    const char8* name = category.getName().narrowText();
    if (commands.size() == 1) {
        String title = category.getTitle() + kTitleJoint + commands.front()->getTitle();
        menu.addCommand(name, commands.front()->getName().narrowText(), title.wideText());
        return;
    }
    auto* submenu = new UMenu(category.getTitle().wideText());
    for (GCommand* command : commands)
        submenu->addCommand(name, command->getName().narrowText());
    menu.addItem(submenu);
}

void addManagerEntries(UMenu& menu, GEditController& controller, bool& separator)
{
    GCommandManager* manager = GCommandManager::instance();
    if (!manager)
        return;
    OPtr<GAction> action = adoptRef(new GAction);
    FMessage question("CanInterpret");
    question.setObject("Action", action.get(), false);
    for (int32 i = 0; i < manager->countCategories(); ++i) {
        GCommandCategory* category = manager->categoryAt(i);
        if (category->getName() != String(kFileCategory))
            addCategoryEntries(menu, controller, *category, question, *action, separator);
    }
}

} // namespace

void addContextEntries(UMenu& menu, GEditController& controller, CmObject* window)
{
    bool separator = menu.countItems() > 0;
    UMenuBar* bar = contextMenuBar(window);
    if (!bar) {
        addManagerEntries(menu, controller, separator);
        return;
    }
    for (int32 i = 0; i < bar->countMenus(); ++i)
        copyContextEntries(menu, *bar->getMenu(i), controller, separator, nullptr);
}

void copyContextEntries(UMenu& target, UMenu& source, GEditController& controller, bool& separator,
    UMenu* submenuTarget)
{
    EditContextFilter filter(&controller, controller.getWindow());
    if (source.getAttributes().indexOf(kWholeMenuAttribute) >= 0) {
        if (OPtr<UMenu> copy
            = source.copyFiltered(UMenuItem::kNoMnemonic, UMenu::kDropEmptyOrWalkSubMenus, &filter))
            target.addItem(copy.take());
        return;
    }
    std::vector<UMenu*> submenus;
    std::vector<UMenuItem*> entries;
    for (int32 i = 0; i < source.countItems(); ++i) {
        UMenuItem* item = source.getItem(i);
        if (UMenu* submenu = item->getSubMenu())
            submenus.push_back(submenu);
        else if (filter.match(*item))
            entries.push_back(item);
    }
    if (!entries.empty())
        addOwedSeparator(target, separator);
    UMenu& into = submenuTarget ? *submenuTarget : target;
    int32 depth = depthOf(source);
    UMenu* made = nullptr;
    if (entries.size() == 1 && depth == 0) {
        copyEntry(into, *entries.front(), source.getTitle() + kTitleJoint + entries.front()->getTitle());
    } else if (!entries.empty() || depth >= 1) {
        made = new UMenu(source.getTitle().wideText(), UMenuItem::kNoMnemonic);
        into.addItem(made);
        for (UMenuItem* entry : entries)
            copyEntry(*made, *entry, entry->getTitle());
    }
    UMenu* nested = depth == 0 ? submenuTarget : (made ? made : submenuTarget);
    for (UMenu* submenu : submenus)
        copyContextEntries(target, *submenu, controller, separator, nested);
}

} // namespace Quillmark
