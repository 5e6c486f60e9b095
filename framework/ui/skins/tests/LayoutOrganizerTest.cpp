#include "ui/skins/layouts/UWindowManagerController.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/Alert.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/layouts/UWindowManager.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/application/tests/LayoutTestSupport.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/application/tests/RecordingPlatformMenu.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/controls/container/UValueContainer.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/tests/ImageTestSupport.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/layouts/ULayoutListDef.h"
#include "ui/skins/model/UIElement.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/views/window/UWindow.h"

#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

constexpr const char8* kOrganizerSkin = R"(<skin>
<templates>
  <template name="WindowLayoutManager" size="0,0,620,260">
    <view name="workspaceList" size="0,0,300,200"/>
    <view name="layoutList" size="310,0,610,200"/>
    <label name="layoutsTitle" size="310,210,610,230"/>
  </template>
</templates>
</skin>)";

int g_alerts = 0;
std::u16string g_alertText;
int32 countAlert(const char16* message, int32, const char16*, const char16*, const char16*, bool*)
{
    ++g_alerts;
    g_alertText = message;
    return 1;
}

bool g_startedOnce = false;
bool g_namingAsked = false;
bool refuseNaming(UWindowLayout&, const String&)
{
    g_namingAsked = true;
    return false;
}

std::u16string text(const String& value) { return value.wideText(); }

// An enabled manager with commands on, the workspaces "A" (active), "B", "C" and "D", the
// layouts "L1" and "L2", the organizer's template in the current skin holder.
struct LayoutOrganizer : ::testing::Test {
    LayoutOrganizer()
    {
        // The start procedures install the organizer as the manager's opener and the
        // number asker; the application's end removes them again, so later tests install
        // them themselves.
        OneTimeProcedure::runInit(50);
        if (g_startedOnce) {
            UWindowManager::setOrganizerOpener(UWindowManagerController::open);
            UWindowManager::setNumberAsker(UWindowManagerController::askNumber);
        }
        g_startedOnce = true;
        previousAlertBox = setAlertBoxHandler(countAlert);
        g_alerts = 0;
        PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 1920, 1080) });
        UDesktop::instance()->updateScreenRect();
        UWindowManager::enable();
        manager = UWindowManager::instance();
        manager->setCommandsEnabled(true);
        UWindowManager::setNamingDialog(refuseNaming);
        g_namingAsked = false;
        UWindowManager::LayoutList workspaces;
        for (const char16* name : { u"A", u"B", u"C", u"D" }) {
            OPtr<UWindowLayout> workspace = adoptRef(new UWindowLayout(String(name)));
            workspace->setFlags(UWindowLayout::kWorkspace, true);
            workspaces.push_back(workspace);
        }
        manager->resetWorkspaces(&workspaces);
        for (const char16* name : { u"L1", u"L2" })
            manager->getLayouts().push_back(adoptRef(new UWindowLayout(String(name))));
        previousHolder = UIWizard::current();
        UIWizard::setCurrent(&holder);
        holder.loadDescriptionFromText(kOrganizerSkin, int32(std::strlen(kOrganizerSkin)));
        schemes.scheme->setColor(UScheme::kListBack, UColor(kWhite), schemes.scheme->getColorGroup(UScheme::kListBack));
    }
    ~LayoutOrganizer() override
    {
        if (UWindow* window = organizer())
            window->closeNow();
        application.platform.tick();
        UIWizard::setCurrent(previousHolder);
        UWindowManager::setNamingDialog(nullptr);
        UWindowManager::destroyInstance();
        PlatformScreen::setHeadlessMonitors({});
        setAlertBoxHandler(previousAlertBox);
    }

    static UWindow* organizer()
    {
        return UDesktop::instance()->findWindowByControllerClass("UWindowManagerController");
    }
    static UWindowManagerController* controllerOf(UWindow* window)
    {
        return window ? static_cast<UWindowManagerController*>(CmObject::fromInterface(window->getWindowController()))
                      : nullptr;
    }
    // Opens the organizer through the Workspaces menu's "Organize..." entry.
    UWindowManagerController* open()
    {
        FMessage message(GCommand::kMenuSelect);
        message.setInt(UCommandMenuItem::kTagAttribute, UWindowManager::kOrganizeTag);
        manager->handleMessage(message);
        return controllerOf(organizer());
    }
    // As a button does: pressed, then released.
    static void press(UWindowManagerController& controller, int32 tag)
    {
        controller.getValues().getValueByTag(tag)->setValueNotify(1, true);
        controller.getValues().getValueByTag(tag)->setValueNotify(0, true);
    }
    static void setSwitch(UWindowManagerController& controller, int32 tag, bool on)
    {
        controller.getValues().getValueByTag(tag)->setValueNotify(on ? 1 : 0, true);
    }
    static void selectRows(UMatrixView& list, std::initializer_list<int32> rows)
    {
        list.deselectAll();
        for (int32 row : rows)
            list.select(row);
    }
    std::vector<std::u16string> workspaceNames()
    {
        std::vector<std::u16string> names;
        for (int32 i = 0; i < manager->getWorkspaceCount(); ++i)
            names.push_back(text(manager->getWorkspaceName(i)));
        return names;
    }
    static ULayoutListDef& model(UMatrixView& list) { return *static_cast<ULayoutListDef*>(list.getDefinition()); }

    ApplicationFixture application;
    ViewTests::SchemeApplication schemes;
    UIWizard holder;
    UIWizard* previousHolder = nullptr;
    AlertBoxHandler previousAlertBox = nullptr;
    UWindowManager* manager = nullptr;
};

} // namespace

TEST_F(LayoutOrganizer, TheOrganizeEntryOpensOneOrganizerWithBothListsAndTheTitle)
{
    UWindowManagerController* controller = open();
    ASSERT_TRUE(controller);
    UWindow* window = organizer();
    EXPECT_TRUE(window->isTypeOf("UPanel", true)) << "the panel window type";
    UMatrixView* workspaces = controller->getWorkspaceList();
    UMatrixView* layouts = controller->getLayoutList();
    ASSERT_TRUE(workspaces && layouts);
    EXPECT_EQ(workspaces->getRowCount(), 4);
    EXPECT_EQ(workspaces->getSelectedIndex(), 0) << "the active workspace";
    EXPECT_EQ(workspaces->getColumnCount(), 4);
    EXPECT_EQ(layouts->getRowCount(), 2);
    EXPECT_EQ(layouts->getColumnCount(), 3) << "no ID column";
    EXPECT_EQ(controller->getValues().findValue("keepOpen")->getValue(), 1);
    EXPECT_EQ(controller->getValues().findValue("autoInstantiateLayouts")->getValue(), 1);
    EXPECT_EQ(controller->getValues().findValue("useIDs")->getValue(), 0);
    ASSERT_TRUE(controller->getTitleLabel());
    EXPECT_EQ(text(controller->getTitleLabel()->getName()), u"Workspace Presets (Global)");

    // A second request brings the same window up.
    EXPECT_EQ(open(), controller);
    EXPECT_EQ(UDesktop::instance()->countWindows(), 1);

    // Switches reach the manager; the lists follow its changes.
    setSwitch(*controller, UWindowManagerController::kProjectLayoutsTag, true);
    EXPECT_TRUE(manager->getFlags() & UWindowManager::kUseProjectLayouts);
    EXPECT_EQ(layouts->getRowCount(), 0) << "the project's layouts";
    EXPECT_EQ(text(controller->getTitleLabel()->getName()), u"Workspace Presets (in Project)");
    setSwitch(*controller, UWindowManagerController::kAutoInstantiateTag, false);
    EXPECT_FALSE(manager->getFlags() & UWindowManager::kAutoInstantiate);
    manager->newWorkspace(false);
    EXPECT_EQ(workspaces->getRowCount(), 5);

    // "ok" closes it later; the controller leaves the manager with the window.
    press(*controller, UWindowManagerController::kOkTag);
    EXPECT_TRUE(organizer());
    application.platform.tick();
    EXPECT_FALSE(organizer());
    manager->newWorkspace(false);
}

TEST_F(LayoutOrganizer, WithoutTheTemplateNothingOpens)
{
    UIWizard empty;
    UIWizard::setCurrent(&empty);
    EXPECT_FALSE(open());
    EXPECT_EQ(UDesktop::instance()->countWindows(), 0);
    UIWizard::setCurrent(&holder);
}

TEST_F(LayoutOrganizer, ActivatingKeepsTheOrganizerOpenOnlyWithKeepOpen)
{
    UWindowManagerController* controller = open();
    ASSERT_TRUE(controller);
    UMatrixView* workspaces = controller->getWorkspaceList();
    selectRows(*workspaces, { 2 });
    press(*controller, UWindowManagerController::kActivateWorkspaceTag);
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 2);
    application.platform.tick();
    ASSERT_TRUE(organizer());
    EXPECT_EQ(UDesktop::instance()->getWindows().at(0), organizer()) << "in front";

    setSwitch(*controller, UWindowManagerController::kKeepOpenTag, false);
    selectRows(*workspaces, { 1 });
    press(*controller, UWindowManagerController::kActivateWorkspaceTag);
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 1);
    application.platform.tick();
    EXPECT_FALSE(organizer());
}

TEST_F(LayoutOrganizer, ReturnActivatesTheSelectedRowAndEscapeCloses)
{
    UWindowManagerController* controller = open();
    ASSERT_TRUE(controller);
    UMatrixView* layouts = controller->getLayoutList();
    selectRows(*layouts, { 1 });
    EXPECT_TRUE(model(*layouts).keyDown(UKeyCode(0, UKeyCode::kReturnKey, 0)));
    EXPECT_EQ(manager->getCurrentLayoutIndex(), 1);
    EXPECT_FALSE(model(*layouts).keyDown(UKeyCode(u'a', 0, 0)));
    application.platform.tick();
    ASSERT_TRUE(organizer()) << "kept open";

    EXPECT_FALSE(model(*layouts).keyDown(UKeyCode(0, UKeyCode::kEscapeKey, 0)));
    EXPECT_TRUE(organizer()) << "closed later";
    application.platform.tick();
    EXPECT_FALSE(organizer());
}

TEST_F(LayoutOrganizer, NewLayoutCapturesWithoutAskingAndEditsTheNewName)
{
    UWindowManagerController* controller = open();
    ASSERT_TRUE(controller);
    UMatrixView* layouts = controller->getLayoutList();
    press(*controller, UWindowManagerController::kNewLayoutTag);
    EXPECT_FALSE(g_namingAsked);
    ASSERT_EQ(manager->getLayoutCount(), 3);
    int32 row = manager->getCurrentLayoutIndex();
    ASSERT_GE(row, 0);
    EXPECT_EQ(layouts->getRowCount(), 3);
    EXPECT_EQ(layouts->getSelectedIndex(), row);
    UView* editor = layouts->getEditControl();
    ASSERT_TRUE(editor && editor->isTypeOf("UTextEdit", true));
    auto* edit = static_cast<UTextEdit*>(editor);
    String shown;
    edit->getText(shown);
    EXPECT_EQ(shown, manager->getLayoutName(row));
    EXPECT_EQ(editor->getFrame().top, row * UWindowManagerController::kRowHeight);
    EXPECT_EQ(edit->getValueObject()->getTag(), ULayoutListDef::kNameEditorTag + row);

    // The editor's value renames the layout.
    UStringValue::cast(edit->getValueObject())->setStringNotify(u"Mixing");
    EXPECT_EQ(text(manager->getLayoutName(row)), u"Mixing");
}

TEST_F(LayoutOrganizer, RemovingTheActiveWorkspaceAmongOthersRemovesTheRestAndAlertsOnce)
{
    UWindowManagerController* controller = open();
    ASSERT_TRUE(controller);
    UMatrixView* workspaces = controller->getWorkspaceList();
    selectRows(*workspaces, { 0, 1, 3 });
    press(*controller, UWindowManagerController::kRemoveWorkspaceTag);
    EXPECT_EQ(workspaceNames(), (std::vector<std::u16string> { u"A", u"C" }));
    EXPECT_EQ(g_alerts, 1);
    EXPECT_EQ(g_alertText, u"The active workspace cannot be removed!");
    EXPECT_EQ(workspaces->getRowCount(), 2);
    EXPECT_EQ(workspaces->getSelectedIndex(), -1);

    // Layouts and workspaces convert into each other, selected row by row.
    UMatrixView* layouts = controller->getLayoutList();
    selectRows(*layouts, { 0, 1 });
    press(*controller, UWindowManagerController::kLayoutToWorkspaceTag);
    EXPECT_EQ(manager->getWorkspaceCount(), 4);
    selectRows(*workspaces, { 1 });
    press(*controller, UWindowManagerController::kWorkspaceToLayoutTag);
    EXPECT_EQ(manager->getLayoutCount(), 3);
    selectRows(*layouts, { 0, 2 });
    press(*controller, UWindowManagerController::kRemoveLayoutTag);
    EXPECT_EQ(manager->getLayoutCount(), 1);
    EXPECT_EQ(g_alerts, 1);
}

TEST_F(LayoutOrganizer, TheLockBoxTogglesEverySelectedRow)
{
    UWindowManagerController* controller = open();
    ASSERT_TRUE(controller);
    UMatrixView* workspaces = controller->getWorkspaceList();
    selectRows(*workspaces, { 1, 2 });
    URect cell;
    ASSERT_TRUE(workspaces->getCellRect(ULayoutListDef::kLockedColumn, 2, cell));
    EXPECT_TRUE(model(*workspaces).editCell(cell, ULayoutListDef::kLockedColumn, 2, true));
    EXPECT_FALSE(manager->getWorkspace(2)->isLocked()) << "asked directly: nothing toggles";
    EXPECT_TRUE(model(*workspaces).editCell(cell, ULayoutListDef::kLockedColumn, 2, false));
    EXPECT_FALSE(manager->getWorkspace(0)->isLocked());
    EXPECT_TRUE(manager->getWorkspace(1)->isLocked());
    EXPECT_TRUE(manager->getWorkspace(2)->isLocked());
    EXPECT_FALSE(manager->getWorkspace(3)->isLocked());
    EXPECT_FALSE(model(*workspaces).editCell(cell, ULayoutListDef::kLockedColumn, -1, false));
}

TEST_F(LayoutOrganizer, TheIdColumnActsOnlyWithLayoutIds)
{
    MenuTest::Recording recording;
    UWindowManagerController* controller = open();
    ASSERT_TRUE(controller);
    UMatrixView* workspaces = controller->getWorkspaceList();
    ULayoutListDef& list = model(*workspaces);
    URect cell;
    ASSERT_TRUE(workspaces->getCellRect(ULayoutListDef::kIdColumn, 1, cell));
    int32 before = manager->getWorkspaceId(1);
    list.editCell(cell, ULayoutListDef::kIdColumn, 1, false);
    EXPECT_EQ(recording.script().made, 0) << "no popup while layout IDs are off";
    EXPECT_EQ(manager->getWorkspaceId(1), before);

    setSwitch(*controller, UWindowManagerController::kUseIdsTag, true);
    EXPECT_TRUE(manager->getFlags() & UWindowManager::kUseLayoutIds);
    // The popup: "Undefined", a separator, "1" to "9"; "3" sits at position 4.
    std::vector<std::u16string> titles;
    recording.script().popupAnswer = [&titles](UMenu& menu) {
        for (int32 i = 0; i < menu.countItems(); ++i)
            titles.push_back(menu.getItem(i)->isSeparator() ? u"-" : text(menu.getItem(i)->getTitle()));
        return menu.getItem(4);
    };
    list.editCell(cell, ULayoutListDef::kIdColumn, 1, false);
    EXPECT_EQ(titles, (std::vector<std::u16string> { u"Undefined", u"-", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9" }));
    EXPECT_EQ(manager->getWorkspaceId(1), 3);
    recording.script().popupAnswer = [](UMenu& menu) { return menu.getItem(0); };
    list.editCell(cell, ULayoutListDef::kIdColumn, 1, false);
    EXPECT_EQ(manager->getWorkspaceId(1), -1);
    recording.script().popupAnswer = nullptr;
    manager->setWorkspaceId(1, 5);
    list.editCell(cell, ULayoutListDef::kIdColumn, 1, false);
    EXPECT_EQ(manager->getWorkspaceId(1), 5) << "choosing nothing changes nothing";

    // A typed ID: its leading number, or -1 without one.
    struct Typed {
        const char16* text;
        int32 id;
    };
    for (const Typed& typed : { Typed { u"12", 12 }, Typed { u"x", -1 }, Typed { u"7b", 7 } }) {
        // Asked directly, the ID cell opens its editor on the ID, empty for none.
        int32 before = manager->getWorkspaceId(2);
        EXPECT_TRUE(list.editCell(cell, ULayoutListDef::kIdColumn, 2, true));
        auto* editor = static_cast<UTextEdit*>(workspaces->getEditControl());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->getValueObject()->getTag(), ULayoutListDef::kIdEditorTag + 2);
        String shown;
        editor->getText(shown);
        EXPECT_EQ(std::string(shown.narrowText()), before >= 0 ? std::to_string(before) : std::string());
        UStringValue::cast(editor->getValueObject())->setStringNotify(typed.text);
        EXPECT_EQ(manager->getWorkspaceId(2), typed.id) << String(typed.text).narrowText();
    }
}

TEST_F(LayoutOrganizer, ADoubleClickActivatesByTheNumberAndEditsTheName)
{
    UWindowManagerController* controller = open();
    ASSERT_TRUE(controller);
    UMatrixView* workspaces = controller->getWorkspaceList();
    ULayoutListDef& list = model(*workspaces);
    URect name;
    ASSERT_TRUE(workspaces->getCellRect(ULayoutListDef::kNameColumn, 3, name));
    URect number;
    ASSERT_TRUE(workspaces->getCellRect(ULayoutListDef::kNumberColumn, 3, number));
    auto click = [&](bool twice) {
        application.platform.doubleClick = twice;
        application.controller.setMouseState(UPoint(), 1);
    };

    click(false);
    EXPECT_TRUE(list.editCell(name, ULayoutListDef::kNameColumn, 3, false));
    EXPECT_TRUE(list.editCell(number, ULayoutListDef::kNumberColumn, 3, false));
    EXPECT_FALSE(workspaces->getEditControl());
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 0);

    click(true);
    EXPECT_TRUE(list.editCell(number, ULayoutListDef::kNumberColumn, 3, false));
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 3);
    click(true);
    EXPECT_TRUE(list.editCell(name, ULayoutListDef::kNameColumn, 3, false));
    UView* editor = workspaces->getEditControl();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->getFrame().left, name.left + ULayoutListDef::kTextInset);
    EXPECT_EQ(static_cast<UTextEdit*>(editor)->getValueObject()->getTag(), ULayoutListDef::kNameEditorTag + 3);
}

// The workspace list with layout IDs on (numbers grey, IDs black) and off (IDs grey).
TEST_F(LayoutOrganizer, TheWorkspaceListMatchesItsGoldens)
{
    manager->toggleWorkspaceLock(1);
    manager->setWorkspaceId(2, 7);
    OPtr<UWindowManagerController> controller = adoptRef(new UWindowManagerController);
    UIElement* element = holder.getDescription()->findTemplate("WindowLayoutManager")->findElement("workspaceList", 0, true);
    ASSERT_TRUE(element);
    for (bool ids : { true, false }) {
        manager->setUseLayoutIDs(ids);
        ImageTests::PictureRoot picture(300, 90);
        OPtr<UView> list = adoptRef(controller->createView(element));
        list->setSize(URect(0, 0, 300, 90), false);
        picture.paint(list);
        ViewTests::expectGoldenPicture(*picture.bitmap, QM_SKINS_TEST_DIR "/golden",
            ids ? "layout-organizer-workspaces-ids" : "layout-organizer-workspaces-no-ids", 40, 40);
    }
}

// "Workspace X" asks with the number popup: a typed 3 and Return activate the third
// workspace, Esc cancels. The keys come while the popup's modal loop waits for events.
TEST_F(LayoutOrganizer, WorkspaceXActivatesTheWorkspaceTypedIntoTheNumberPopup)
{
    constexpr int kGiveUpAfter = 100;
    std::vector<UKeyCode> keys;
    int events = 0;
    application.platform.onEvent = [&] {
        for (const UKeyCode& key : std::exchange(keys, {}))
            application.controller.dispatchKeyDown(key);
        if (++events > kGiveUpAfter)
            UPopupWindow::closeRunningPopup();
    };
    auto workspaceX = [&] {
        FMessage message("Interpret");
        OPtr<GAction> action = adoptRef(new GAction("Workspaces", "Workspace X"));
        message.setObject(GCommand::kActionAttribute, action, false);
        return manager->handleMessage(message);
    };
    keys = { UKeyCode(u'3', 0, 0), UKeyCode(0, UKeyCode::kReturnKey, 0) };
    EXPECT_EQ(workspaceX(), 1);
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 2);
    keys = { UKeyCode(u'1', 0, 0), UKeyCode(0, UKeyCode::kEscapeKey, 0) };
    EXPECT_EQ(workspaceX(), -1);
    EXPECT_EQ(manager->getActiveWorkspaceIndex(), 2);
    EXPECT_LT(events, kGiveUpAfter);
    application.platform.onEvent = nullptr;
}
