/*
 * Checks which entries an edit controller adds to a context menu. CommandUnit answers CanInterpret
 * from a table, and the controller offers the commands that get an answer there. The commands come
 * from the menu bar if one is set, otherwise from the command manager. The helper fill sends the
 * request and returns the resulting menu as one string, which the tests compare.
 */
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuBar.h"
#include "ui/application/tests/CommandTestSupport.h"
#include "ui/tree/editing/GEditController.h"
#include "ui/tree/editing/GEditUnitController.h"
#include "ui/tree/tests/ViewerTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Quillmark::ViewerTests {
namespace {

// A unit that can interpret the commands listed as "Category/Name" with their answers.
class CommandUnit : public GEditUnitController {
public:
    int32 handleMessage(FMessage& message) override
    {
        auto* action = static_cast<GAction*>(message.getObject("Action"));
        if (!message.isMessage("CanInterpret") || !action)
            return GEditUnitController::handleMessage(message);
        // Category Edit and name Cut give the key Edit/Cut; a command that is not in the table
        // gets 0 and counts as not available.
        auto found = answers.find(std::string(action->getCategory().narrowText()) + "/"
            + action->getName().narrowText());
        return found == answers.end() ? 0 : found->second;
    }
    std::map<std::string, int32> answers;
};

class ContextController : public GEditController {
public:
    using GEditController::setFlags;
};

// An edit controller with one command unit, and the context menu it fills.
struct EditContextMenu : ControlTests::ControlFixture {
    EditContextMenu()
    {
        // Select All, Select None, Eraser, Open, Undo and About have no answer here, so the tests
        // can expect them to be left out.
        unit->answers = { { "File/Save", 1 }, { "Edit/Cut", 1 }, { "Edit/Copy", 1 }, { "Edit/Paste", 1 },
            { "View/Zoom", 2 }, { "View/Hidden", 1 }, { "Tools/Pen", 1 }, { "Tools/Line", 1 } };
        editController->addUnit(unit);
    }
    // Runs while the bar still exists, as the members are destroyed after this body.
    ~EditContextMenu() override { controller.setMenuBar(nullptr); }

    // A menu of the bar with an entry bound to each command of the category.
    UMenu* barMenu(const char16* title, const char8* category, std::initializer_list<const char8*> names)
    {
        auto* menu = new UMenu(title);
        for (const char8* name : names)
            menu->addCommand(category, name, String(name).wideText());
        bar->addMenu(menu);
        return menu;
    }
    // Sends "ContextMenu" with the menu; the titles of its entries, submenus as "Title[...]".
    std::u16string fill(bool withEntry)
    {
        if (withEntry)
            menu->addCommandItem(u"Own", 0, nullptr);
        FMessage request("ContextMenu");
        request.setObject("Menu", menu.get(), false);
        editController->handleMessage(request);
        return titles(*menu);
    }
    static std::u16string titles(UMenu& menu)
    {
        std::u16string text;
        for (int32 i = 0; i < menu.countItems(); ++i) {
            UMenuItem* item = menu.getItem(i);
            // A checked entry gets a star and the recursion puts a submenu in brackets, so Edit
            // with a checked Copy reads Edit[Cut|Copy*].
            text += std::u16string(i ? u"|" : u"") + item->getTitle().wideText() + (item->isChecked() ? u"*" : u"");
            if (UMenu* submenu = item->getSubMenu())
                text += u"[" + titles(*submenu) + u"]";
        }
        return text;
    }

    // Declared first, so it is set up before the other members and torn down after them.
    CommandTests::ManagerReset reset;
    ContextController* editController = new ContextController;
    OPtr<ContextController> kept = adoptRef(editController);
    CommandUnit* unit = new CommandUnit;
    OPtr<UMenuBar> bar = adoptRef(new UMenuBar);
    OPtr<UMenu> menu = adoptRef(new UMenu);
};

TEST_F(EditContextMenu, TheMenuBarIsMirroredWithoutFileCommandsAndWithOneSeparatorOnlyAfterOwnEntries)
{
    barMenu(u"File", "File", { "Save" });
    UMenu* edit = barMenu(u"Edit", "Edit", { "Cut", "Copy", "Paste", "Select All" });
    edit->getItem(1)->setChecked(true);
    auto* more = new UMenu(u"More");
    auto* deep = new UMenu(u"Deep");
    // Nobody answers for Select None, yet Deep stays in the result as an empty submenu.
    deep->addCommand("Edit", "Select None", u"Select None");
    more->addItem(deep);
    edit->addItem(more);
    // Zoom is offered although its answer is 2, not 1; Hidden has an answer but is hidden in the
    // bar. With one entry left, the submenu folds into the single title View - Zoom.
    UMenu* view = barMenu(u"View", "View", { "Zoom", "Hidden" });
    view->getItem(1)->setHidden(true);
    controller.setMenuBar(bar.get());

    struct Case {
        bool withEntry;
        const char16* expected;
    };
    // Own brings the separator ~-~ with it; with nothing before them the mirrored menus start
    // without one.
    for (const Case& c : { Case { true, u"Own|~-~|Edit[Cut|Copy*|Paste]|More[Deep[]]|View - Zoom" },
             Case { false, u"Edit[Cut|Copy*|Paste]|More[Deep[]]|View - Zoom" } }) {
        menu->removeAllItems();
        EXPECT_EQ(fill(c.withEntry), c.expected) << c.withEntry;
    }
}

TEST_F(EditContextMenu, AMenuMarkedOneToOneIsCopiedWholeWithoutSeparatorAndTheFlagAddsNothing)
{
    // Eraser has no answer and is missing even from the one-to-one copy, while Shapes stays a
    // submenu with its single entry and is not folded into one title.
    UMenu* tools = barMenu(u"Tools", "Tools", { "Pen", "Eraser" });
    auto* shapes = new UMenu(u"Shapes");
    shapes->addCommand("Tools", "Line", u"Line");
    tools->addItem(shapes);
    tools->getAttributes().setInt("one2oneContext", 1);
    controller.setMenuBar(bar.get());
    EXPECT_EQ(fill(true), u"Own|Tools[Pen|Shapes[Line]]");

    // The bar is still set here, so it is the flag that keeps its menus out.
    editController->setFlags(GEditController::kNoContextEntries);
    menu->removeAllItems();
    EXPECT_EQ(fill(false), u"");
}

TEST_F(EditContextMenu, WithoutAMenuBarEveryCategoryButFileIsAskedCommandByCommand)
{
    GCommandManager& manager = CommandTests::ManagerReset::manager();
    for (const char8* name : { "Save", "Open" })
        manager.registerCommand("File", name, String(name).wideText(), UKeyCode(), nullptr);
    // Undo drops out between two offered commands, and Cut and Copy keep their registered order.
    // Save has an answer but belongs to File; About has none, so Help is not listed at all.
    for (const char8* name : { "Cut", "Undo", "Copy" })
        manager.registerCommand("Edit", name, String(name).wideText(), UKeyCode(), nullptr);
    manager.registerCommand("View", "Zoom", u"Zoom", UKeyCode(), nullptr);
    manager.registerCommand("Help", "About", u"About", UKeyCode(), nullptr);
    EXPECT_EQ(fill(true), u"Own|~-~|Edit[Cut|Copy]|View - Zoom");
}

} // namespace
} // namespace Quillmark::ViewerTests
