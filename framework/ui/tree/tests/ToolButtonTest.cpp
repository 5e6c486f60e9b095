#include "base/preferences/FDefaultPool.h"
#include "base/runtime/actions/GAction.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/tests/RecordingPlatformMenu.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/graphics/UBitmap.h"
#include "ui/tree/editing/GEditController.h"
#include "ui/tree/editing/GEditUnitController.h"
#include "ui/tree/tests/ViewerTestSupport.h"
#include "ui/tree/tools/GToolButton.h"
#include "ui/tree/tools/GToolOption.h"
#include "ui/tree/tools/GToolPanel.h"
#include "ui/tree/tools/GToolPopup.h"

#include <gtest/gtest.h>

#include <map>

namespace Quillmark::ViewerTests {
namespace {

OPtr<UBitmap> newIcon() { return adoptRef(new UBitmap(Point(8, 8), 0)); }

// A tool with an icon of its own and options, the second without an icon.
class IconTool : public GTool {
    QM_CLASS(IconTool, GTool)
public:
    explicit IconTool(int32 options = 3, int32 flags = 0)
        : GTool(nullptr)
        , own(newIcon())
    {
        m_flags = flags;
        for (int32 i = 0; i < options; ++i) {
            OPtr<UBitmap> icon = newIcon();
            addOption(u"option", 10 * (i + 1), i == 1 ? nullptr : icon.get(), nullptr);
        }
    }
    [[nodiscard]] CmObject* clone() const override { return new IconTool(*this); }
    const char16* getTitle() override { return u"Icon"; }
    const char8* getName() override { return "Icon"; }
    UBitmap* getIcon() override { return own.get(); }
    OPtr<UBitmap> own;
};

// Seven tools of seven classes for the popup.
#define QM_POPUP_TOOL(Name)                                                        \
    class Name : public GTool {                                                    \
        QM_CLASS(Name, GTool)                                                      \
    public:                                                                        \
        Name()                                                                     \
            : GTool(nullptr)                                                       \
        {                                                                          \
        }                                                                          \
        [[nodiscard]] CmObject* clone() const override { return new Name(*this); } \
        const char16* getTitle() override { return u"" #Name; }                    \
        const char8* getName() override { return #Name; }                          \
    };
QM_POPUP_TOOL(ToolA)
QM_POPUP_TOOL(ToolB)
QM_POPUP_TOOL(ToolC)
QM_POPUP_TOOL(ToolD)
QM_POPUP_TOOL(ToolE)
QM_POPUP_TOOL(ToolF)
QM_POPUP_TOOL(ToolG)
#undef QM_POPUP_TOOL

// The rows of a palette's visible switches, as the number in each row.
std::vector<int32> paletteRows(GToolPanel& panel)
{
    std::map<int32, int32> rows;
    URadioGroup* group = panel.getButtons();
    for (int32 i = 0; i + 1 < group->getSubviewCount(); ++i)
        ++rows[group->getSubviewAt(i)->getFrame().top];
    std::vector<int32> counts;
    for (auto& [top, count] : rows)
        counts.push_back(count);
    return counts;
}

// Turns a palette switch on as a click does.
void pickSwitch(GToolPanel& panel, int32 index)
{
    UValue* value = static_cast<UControl*>(panel.getButtons()->getSubviewAt(index))->getValueObject();
    value->setValue(1);
    value->notifyTarget();
}

// Records who told it of a change.
struct Listener : CmObject {
    void notify(CmObject* sender, int32 message) override { told.push_back({ sender, message }); }
    std::vector<std::pair<CmObject*, int32>> told;
};

struct ToolButtons : ControlTests::ControlFixture {
    // The popups store their rows: the next test starts without.
    ~ToolButtons() override
    {
        FDefaults* defaults = FDefaultPool::global().getDefaults(GToolPopup::kDefaultsSection, 0, true);
        for (const char8* key : { "requiredRowsFor_4_Tools", "requiredRowsFor_5_Tools", "requiredRowsFor_7_Tools" })
            defaults->remove(key);
    }

    // A button over a value that reports to the target, on the shown window.
    GToolButton* button(GTool* tool, int32 style = 0)
    {
        OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
        value->setTarget(&target, 0, false);
        tool->addRef();
        return show(adoptRef(new GToolButton(URect(10, 20, 40, 50), nullptr, tool, style, value.get())));
    }
    GEditController* controllerWithTools(int32 count)
    {
        auto* unit = new GEditUnitController;
        GTool* tools[] = { new ToolA, new ToolB, new ToolC, new ToolD, new ToolE, new ToolF, new ToolG };
        for (int32 i = 0; i < 7; ++i) {
            if (i < count)
                unit->addTool(tools[i]);
            else
                tools[i]->release();
        }
        editController->addUnit(unit);
        return editController.get();
    }
    static int32 groupValue(GToolPanel& panel) { return panel.getButtons()->getValueObject()->getValue(); }

    MenuTest::Recording recording;
    Listener target;
    OPtr<GEditController> editController = adoptRef(new GEditController);
};

TEST_F(ToolButtons, APaletteLaysItsOptionsInRowsOfAtMostSixAndLightsTheCurrentOneWhileSelected)
{
    struct Case {
        int32 options;
        std::vector<int32> rows;
    };
    for (const Case& c : { Case { 1, { 1 } }, Case { 6, { 6 } }, Case { 7, { 4, 3 } }, Case { 12, { 6, 6 } },
             Case { 13, { 5, 5, 3 } } }) {
        OPtr<IconTool> tool = adoptRef(new IconTool(c.options));
        tool->openPalette(&target);
        GToolPanel* palette = tool->getPalette();
        ASSERT_TRUE(palette) << c.options;
        EXPECT_EQ(paletteRows(*palette), c.rows) << c.options;
        EXPECT_EQ(groupValue(*palette), c.options) << "the unseen member is lit";
        palette->updateSelection(true);
        EXPECT_EQ(groupValue(*palette), 0) << c.options;
    }
}

TEST_F(ToolButtons, APalettePickSetsTheOptionAndTellsTheListenerAndClosesWithItsTool)
{
    OPtr<IconTool> tool = adoptRef(new IconTool(3, GTool::kOffersPalette));
    tool->openPalette(&target);
    IPtr<GToolPanel> palette(tool->getPalette());
    tool->openPalette(nullptr);
    EXPECT_EQ(tool->getPalette(), palette.get()) << "one palette per tool";

    pickSwitch(*palette, 2);
    EXPECT_EQ(tool->getOption(), 30);
    EXPECT_EQ(target.told, (std::vector<std::pair<CmObject*, int32>> { { tool.get(), GTool::kOptionChanged } }));
    tool->setOption(20);
    palette->updateSelection(true);
    EXPECT_EQ(groupValue(*palette), 1);
    palette->rebuild();
    EXPECT_EQ(paletteRows(*palette), std::vector<int32> { 3 });
    EXPECT_EQ(groupValue(*palette), 3) << "rebuilt with no switch lit";

    tool = nullptr;
    EXPECT_TRUE(palette->isClosing());
    pickSwitch(*palette, 0);
}

TEST_F(ToolButtons, AClosedPaletteIsForgottenByItsTool)
{
    OPtr<IconTool> tool = adoptRef(new IconTool);
    tool->openPalette(nullptr);
    tool->getPalette()->closeNow();
    EXPECT_EQ(tool->getPalette(), nullptr);
    OPtr<IconTool> bare = adoptRef(new IconTool(0));
    bare->openPalette(nullptr);
    EXPECT_EQ(bare->getPalette(), nullptr);
}

TEST_F(ToolButtons, TheIconFollowsTheOptionAndTheStripIsLeftOutWhenCompact)
{
    OPtr<IconTool> tool = adoptRef(new IconTool);
    GToolButton* plain = button(tool.get());
    EXPECT_EQ(plain->getIcon(), tool->getOptionAt(0)->getIcon());
    tool->setOption(20);
    EXPECT_EQ(plain->getIcon(), tool->own.get()) << "an option without an icon shows the tool's";
    EXPECT_EQ(height(plain->getFrame()), 35);
    EXPECT_EQ(height(plain->getClientRect()), 30);
    GToolButton* compact = button(tool.get(), GToolButton::kCompact);
    EXPECT_EQ(height(compact->getFrame()), 30);
    EXPECT_EQ(height(compact->getClientRect()), 30);
    EXPECT_EQ(plain->getName(), String(u"Icon"));
}

TEST_F(ToolButtons, APressOnTheSelectedToolOpensItsOptionsAtTheBottomLeftCorner)
{
    OPtr<IconTool> tool = adoptRef(new IconTool(3, GTool::kOffersPalette));
    GToolButton* pressed = button(tool.get());
    UPoint inside(5, 5);
    pressed->onMouseDown(inside);
    EXPECT_EQ(pressed->getValue(), 1) << "an unselected tool is selected";
    EXPECT_TRUE(recording.log().empty());

    std::vector<std::u16string> titles;
    int32 chosen = 2;
    recording.script().popupAnswer = [&](UMenu& menu) {
        titles.clear();
        for (int32 i = 0; i < menu.countItems(); ++i)
            titles.push_back(std::u16string(menu.getItem(i)->getTitle().wideText())
                + (menu.getItem(i)->isChecked() ? u"*" : u""));
        return menu.getItem(chosen);
    };
    pressed->onMouseDown(inside);
    UPoint corner(0, 30);
    pressed->clientToScreen(corner);
    EXPECT_EQ(recording.script().popupAt, Point(corner.x, corner.y));
    EXPECT_EQ(titles, (std::vector<std::u16string> { u"option*", u"option", u"option", u"~-~", u"Open as Palette" }));
    EXPECT_EQ(tool->getOption(), 30);
    EXPECT_EQ(pressed->getValue(), 1) << "the menu leaves the switch on";
    size_t toldBefore = target.told.size();
    EXPECT_EQ(target.told.back(), (std::pair<CmObject*, int32>(tool.get(), GTool::kOptionChanged)));

    pressed->onMouseDown(inside);
    EXPECT_EQ(tool->getOption(), 30) << "the current option again changes nothing";
    EXPECT_EQ(target.told.size(), toldBefore);
    chosen = 4;
    pressed->onMouseDown(inside);
    ASSERT_TRUE(tool->getPalette());
    tool->getPalette()->closeNow();
}

TEST_F(ToolButtons, ThePopupGridSnapsToWholeRowsAndColumnsForSevenTools)
{
    OPtr<GToolPopup> popup = adoptRef(new GToolPopup(controllerWithTools(7), false));
    const int32 size = GToolPopup::kButtonSize;
    struct Case {
        int32 heightInButtons;
        int32 columns;
        int32 rows;
        int32 rowsValue;
    };
    for (const Case& c : { Case { 1, 7, 1, 1 }, Case { 2, 3, 3, 3 }, Case { 4, 1, 7, GToolPopup::kOneColumn } }) {
        popup->setSize(URect(0, 0, 100, c.heightInButtons * size), false);
        EXPECT_EQ(width(popup->getFrame()), c.columns * size) << c.heightInButtons;
        EXPECT_EQ(height(popup->getFrame()), c.rows * size) << c.heightInButtons;
        EXPECT_EQ(popup->getRows(), c.rowsValue) << c.heightInButtons;
    }
    popup->applyRows();
    EXPECT_EQ(width(popup->getFrame()), size) << "one column again";
    popup->closeNow();
}

TEST_F(ToolButtons, StoredRowsForFiveToolsGiveOneRowAndTheRowsAreStoredWhenThePopupGoes)
{
    FDefaults* defaults = FDefaultPool::global().getDefaults(GToolPopup::kDefaultsSection, 0, true);
    defaults->setInt("requiredRowsFor_5_Tools", 2);
    {
        OPtr<GToolPopup> popup = adoptRef(new GToolPopup(controllerWithTools(5), false));
        const int32 size = GToolPopup::kButtonSize;
        EXPECT_EQ(width(popup->getFrame()), 5 * size);
        EXPECT_EQ(height(popup->getFrame()), size);
        CmArray buttons;
        popup->findSubviewsOfClass("GToolButton", buttons, true);
        ASSERT_EQ(buttons.count(), 5);
        EXPECT_EQ(static_cast<UView*>(buttons.at(4))->getFrame(), Rect(4 * size, 0, 5 * size, size));
        popup->closeNow();
    }
    int32 rows = 0;
    ASSERT_TRUE(defaults->queryInt("requiredRowsFor_5_Tools", rows));
    EXPECT_EQ(rows, 1);
}

TEST_F(ToolButtons, ARightClickPopupSelectsTheToolReleasedOverAndCloses)
{
    GEditController* controller = controllerWithTools(4);
    struct Case {
        UPoint release;
        int32 selected;
    };
    const int32 size = GToolPopup::kButtonSize;
    for (const Case& c : { Case { UPoint(2 * size + 3, 3), 2 }, Case { UPoint(-50, -50), 0 } }) {
        controller->selectToolIndex(0);
        IPtr<GToolPopup> popup(adoptRef(new GToolPopup(controller, true)).get());
        UPoint release = c.release;
        popup->onMouseUp(release);
        FMessenger::instance()->dispatchMessages();
        EXPECT_EQ(controller->getToolIndexValue()->getValue(), c.selected) << c.selected;
        EXPECT_TRUE(popup->isClosing());
    }
}

TEST_F(ToolButtons, PopupToolsOpensAPopupThatHoldsTheMouseUntilItCloses)
{
    GEditController* controller = controllerWithTools(3);
    OPtr<GAction> action = adoptRef(new GAction("Tool", "Popup Tools"));
    FMessage check("CanInterpret");
    check.setObject("Action", action.get(), false);
    EXPECT_EQ(controller->handleMessage(check), 1);
    EXPECT_EQ(UDesktop::instance()->getCaptureWindow(), nullptr) << "a check opens nothing";

    FMessage interpret("Interpret");
    interpret.setObject("Action", action.get(), false);
    EXPECT_EQ(controller->handleMessage(interpret), 1);
    UWindow* capture = UDesktop::instance()->getCaptureWindow();
    ASSERT_TRUE(capture && capture->isTypeOf("GToolPopup", false));
    EXPECT_EQ(static_cast<GToolPopup*>(capture)->getToolCount(), 3);
    UPoint release(-50, -50);
    capture->onMouseUp(release);
    EXPECT_EQ(UDesktop::instance()->getCaptureWindow(), nullptr);
}

} // namespace
} // namespace Quillmark::ViewerTests
