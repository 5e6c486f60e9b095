/*
 * Builds document windows through an edit controller and checks their layout, size limits, title
 * and painted look. The fixture gives the controller one unit before a test starts; createWindow
 * then takes the toolbar, the frame and the title from that unit. Toolbar and frame lie in a base
 * view, the window's first subview, and the tests reach them through it or through the unit. The
 * last test paints a whole window into a bitmap and compares it with a stored picture.
 */
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/tree/GTree.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/application/windows/UDocWindow.h"
#include "ui/tree/editing/GEditController.h"
#include "ui/tree/editing/GEditFrame.h"
#include "ui/tree/editing/GEditUnitController.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/tools/GTool.h"
#include "ui/tree/tools/GToolButton.h"
#include "ui/tree/viewer/GTreeViewer.h"
#include "ui/views/tests/GoldenPicture.h"
#include "ui/tree/tests/ViewerTestSupport.h"

#include <gtest/gtest.h>

namespace Quillmark::ViewerTests {
namespace {

// Registered during static initialisation, so it is set up before the first test runs. GoogleTest
// takes ownership of the environment, so nothing here may delete it.
const testing::Environment* const editWindowFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// A unit that makes a toolbar without height and a frame, under the title "Sketch".
class WindowUnit : public GEditUnitController {
public:
    // Width 10 and height 0 both differ from what the window ends up with, so the layout test can
    // tell that the controller stretches the width and supplies the height.
    UView* createToolbar() override { return new UView(URect(0, 0, 10, 0), nullptr); }
    UView* createFrame(const URect& rect) override { return new GEditFrame(rect, this); }
    bool getTitle(String& title) override
    {
        title.assign(u"Sketch");
        return true;
    }
};

// The using-declaration makes setFlags callable from a test, which needs it to switch on
// kAnyWindowTitle.
class TitledController : public GEditController {
public:
    using GEditController::setFlags;
};

struct EditWindow : ControlTests::ControlFixture {
    // Both members have initialisers, which run before this body, so the controller and the unit
    // exist here although they are declared further down.
    EditWindow() { editController->addUnit(unit); }
    // The cast is unchecked and relies on the base view being subview 0 of a window made by
    // createWindow.
    UBaseView* baseViewOf(UWindow& window) { return static_cast<UBaseView*>(window.getSubviewAt(0)); }
    // Counts by name because findToolbarView returns a single view and could not show that a
    // replaced toolbar was left behind.
    int32 toolbarCount(UBaseView& baseView)
    {
        int32 count = 0;
        for (int32 i = 0; i < baseView.getSubviewCount(); ++i)
            count += baseView.getSubviewAt(i)->getName() == String(u"__Toolbar__") ? 1 : 0;
        return count;
    }

    OPtr<TitledController> editController = adoptRef(new TitledController);
    WindowUnit* unit = new WindowUnit;
};

TEST_F(EditWindow, TheWindowHoldsAToolbarAcrossTheTopAndTheUnitsFrameBelowIt)
{
    // The window is 400 wide (500 - 100) and 300 high (380 - 80), which gives the right and bottom
    // edges expected of the toolbar and frame below.
    OPtr<UDocWindow> window = adoptRef(editController->createWindow(URect(100, 80, 500, 380), 0));
    EXPECT_EQ(Rect(window->getFrame()), Rect(100, 80, 500, 380));
    EXPECT_EQ(window->getName(), String(u"Sketch"));
    EXPECT_EQ(window->getWindowController(), static_cast<IController*>(editController.get()));
    UBaseView* baseView = baseViewOf(*window);
    ASSERT_EQ(baseView->getSubviewCount(), 2);
    UView* toolbar = GEditController::findToolbarView(baseView);
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(Rect(toolbar->getFrame()), Rect(0, 0, 400, 30)) << "a toolbar without height is 30 high";
    GEditFrame* frame = unit->getFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(Rect(frame->getFrame()), Rect(0, 30, 400, 300));

    // Growing the base view by 200 each way moves the frame's right edge from 400 to 600 and its
    // bottom from 300 to 500, while its top stays under the toolbar at 30.
    baseView->setSize(URect(0, 0, 600, 500), true);
    EXPECT_EQ(width(toolbar->getFrame()), 600);
    EXPECT_EQ(Rect(frame->getFrame()), Rect(0, 30, 600, 500)) << "the frame follows width and height";

    // This toolbar has a height of its own, so 20 is kept and the frame's top moves up from 30 to
    // 20. The toolbar is looked up again afterwards because the earlier pointer names the replaced
    // view.
    editController->installToolbar(new UView(URect(0, 0, 10, 20), nullptr), baseView);
    EXPECT_EQ(toolbarCount(*baseView), 1) << "a second toolbar replaces the first";
    EXPECT_EQ(height(GEditController::findToolbarView(baseView)->getFrame()), 20);
    EXPECT_EQ(frame->getFrame().top, 20);
}

TEST_F(EditWindow, SizeLimitsWithoutAUnitMinimumAreThreeHundredAndTheBottomLessOneFifty)
{
    // The rectangle is both input and result: the incoming bottom of 600 less 150 gives the 450
    // expected as top, while right and bottom become one and a half times the screen's size.
    URect limits(0, 0, 800, 600);
    ASSERT_TRUE(editController->getSizeLimits(limits));
    Rect screen(UDesktop::instance()->getScreenRect());
    EXPECT_EQ(Rect(limits), Rect(300, 450, int32(width(screen) * 1.5), int32(height(screen) * 1.5)));
}

TEST_F(EditWindow, TheTitleReplacesADifferentNameOnlyOnAWindowThisControllerControls)
{
    OPtr<UDocWindow> window = adoptRef(editController->createWindow(URect(0, 0, 300, 200), 0));
    // The message is built by hand and names its window as an object, so the handler can be tried
    // on a window that already has a title.
    FMessage windowized("MsgWindowized");
    windowized.setObject("Window", window.get(), false);
    window->setTitle(u"Old");
    editController->handleMessage(windowized);
    EXPECT_EQ(window->getName(), String(u"Old")) << "a named window keeps its name";
    editController->updateWindowTitle();
    EXPECT_EQ(window->getName(), String(u"Sketch"));

    // Without this controller as its window controller, the window keeps "Old" until
    // kAnyWindowTitle lifts that condition.
    window->setWindowController(nullptr);
    window->setTitle(u"Old");
    editController->updateWindowTitle();
    EXPECT_EQ(window->getName(), String(u"Old"));
    editController->setFlags(GEditController::kAnyWindowTitle);
    editController->updateWindowTitle();
    EXPECT_EQ(window->getName(), String(u"Sketch"));
}

// A tool whose icon is a square of one colour.
class SquareTool : public GTool {
    QM_CLASS(SquareTool, GTool)
public:
    explicit SquareTool(uint32 argb)
        : GTool(nullptr)
        , icon(adoptRef(new UBitmap(Point(16, 16), 0)))
    {
        // The device draws into the icon and ends with the constructor. Filling 2 to 14 leaves a
        // border of 2 pixels around a 12 by 12 square.
        UOffscreen device(icon.get());
        device.setBrush(UBrush(UColor(argb)));
        device.fillRect(Rect(2, 2, 14, 14));
    }
    [[nodiscard]] CmObject* clone() const override { return new SquareTool(*this); }
    const char16* getTitle() override { return u"Square"; }
    const char8* getName() override { return "Square"; }
    UBitmap* getIcon() override { return icon.get(); }
    OPtr<UBitmap> icon;
};

// The window an edit controller builds: two tool buttons (the first selected) in the
// toolbar across the top, and a tree viewer in the unit's frame below it.
TEST_F(EditWindow, TheWindowMatchesItsGoldenPicture)
{
    UpdateHandler::instance(true);
    OPtr<GTree> tree = adoptRef(new GTree(u"Sketch"));
    for (const char16* title : { u"Layer 1", u"Layer 2" })
        tree->addChild(tree->getRoot(), title, -1)->setFlag(GTreeEntry::kEntryMayHaveChildren, false);
    OPtr<GTreeInformer> informer = adoptRef(new GTreeInformer(tree, 0));
    OPtr<UDocWindow> window = adoptRef(editController->createWindow(URect(0, 0, 200, 120), 0));
    UBaseView* baseView = baseViewOf(*window);
    UView* toolbar = GEditController::findToolbarView(baseView);
    ASSERT_TRUE(toolbar);
    OPtr<UIntValue> selected = adoptRef(new UIntValue(0, 1));
    selected->setValue(1);
    OPtr<UIntValue> unselected = adoptRef(new UIntValue(0, 1));
    OPtr<SquareTool> red = adoptRef(new SquareTool(0xFFC03030));
    OPtr<SquareTool> blue = adoptRef(new SquareTool(0xFF3050C0));
    // A button takes over a reference to its tool.
    red->addRef();
    blue->addRef();
    // Each button is 24 high and starts at 3, which centres it in the toolbar's height of 30.
    toolbar->addSubview(new GToolButton(URect(4, 3, 28, 27), nullptr, red, 0, selected));
    toolbar->addSubview(new GToolButton(URect(30, 3, 54, 27), nullptr, blue, 0, unselected));
    GEditFrame* frame = unit->getFrame();
    ASSERT_TRUE(frame);
    frame->addSubview(new GTreeViewer(URect(0, 0, 200, 90), informer, 0));

    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(200, 120), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
    // Painting goes to the bitmap while this device is set. The device is declared after the
    // window and so is released first, which is why it is detached again right after painting.
    window->setDrawDevice(device.get());
    window->paint(URect(0, 0, 200, 120));
    window->setDrawDevice(nullptr);
    // At most 0.5 % of the pixels may differ by more than 2 in a channel.
    ViewTests::expectGoldenPicture(*bitmap, std::string(QM_TREE_TEST_DIR) + "/golden", "edit-controller-window", 2,
        200 * 120 / 200);
    // Tools and values are declared after the window and released before it, so the views using
    // them are taken out first.
    frame->removeAll();
    toolbar->removeAll();
}

} // namespace
} // namespace Quillmark::ViewerTests
