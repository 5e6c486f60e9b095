/*
 * Tests the browser of open windows: the informer that turns the desktop's windows into a tree,
 * the view whose buttons act on the selected windows, and the window that remembers its place.
 * Test windows record their state changes, so a test can put windows on the desktop, select their
 * entries, press a button by its tag and compare what happened. Opening or removing a window
 * replaces the informer's tree, so entries have to be looked up again afterwards.
 */
#include "base/objects/containers/CmArray.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/tests/TestWindow.h"
#include "ui/editing/tests/EditorFixture.h"
#include "ui/editing/windows/GWindowsBrowserView.h"
#include "ui/editing/windows/GWindowsBrowserWindow.h"
#include "ui/editing/windows/GWindowsInformer.h"
#include "ui/tree/selection/GTreeSelection.h"
#include "ui/tree/viewer/GTreeViewer.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/tree/views/GTreeView.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/controls/UControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::EditorTest;

namespace {

// A viewer of the informer whose selection the test fills with entries.
class SelectingViewer : public GViewer {
public:
    SelectingViewer()
        : GViewer(URect(0, 0, 100, 100), nullptr, 0)
    {
    }
    GSelection* getSelection() override { return &selection; }
    GTreeSelection selection { this };
};

// A window that records the show states it goes through.
class StateWindow : public AppTest::TestWindow {
public:
    // Minimizing and maximizing are added to the style because the tests put the windows through
    // both states.
    explicit StateWindow(const char16* title)
        : AppTest::TestWindow(UWindow::kDocument, title)
    {
        setStyle(getStyle() | kMinimize | kMaximize);
    }
    // The state is noted before the base class acts, so the record keeps the order in which the
    // changes were announced.
    bool onMaximized(bool on) override
    {
        states.push_back(on ? "maximized" : "unmaximized");
        return AppTest::TestWindow::onMaximized(on);
    }
    bool onMinimized(bool on) override
    {
        states.push_back(on ? "minimized" : "restored");
        return AppTest::TestWindow::onMinimized(on);
    }
    std::vector<std::string> states;
};

struct BrowserFixture : EditorFixture {
    static UDesktop& desktop() { return *UDesktop::instance(); }
    std::vector<OPtr<StateWindow>> windows;

    // Windows leave the desktop before their references are dropped, and both happen before the
    // application is taken down. Clearing the vector lets a test call this early and start the
    // application again: the second call finds only windows opened since.
    void TearDown() override
    {
        for (OPtr<StateWindow>& window : windows)
            desktop().removeWindow(window);
        windows.clear();
        EditorFixture::TearDown();
    }
    // The vector holds the reference, and the plain pointer is good until TearDown(). Further
    // calls may move the references within the vector but not the windows themselves.
    StateWindow* open(const char16* title)
    {
        windows.push_back(adoptRef(new StateWindow(title)));
        desktop().addWindow(windows.back());
        return windows.back();
    }
    // Looks only at the direct children of the root and gives nullptr when the window has no
    // entry. Do not keep the result across open() or removeWindow().
    static GTreeEntry* entryOf(GWindowsInformer& informer, UWindow* window)
    {
        GTreeEntry* root = informer.getTree()->getRoot();
        for (int32 index = 0; index < root->countChildren(false); ++index) {
            if (root->getChildAt(index)->getDataObject() == window)
                return root->getChildAt(index);
        }
        return nullptr;
    }
    // Plays a click on the first direct subview with this tag: the value goes to 1, the target is
    // told, and the value returns to 0 for the next press. A missing control fails the test
    // instead of passing unnoticed.
    static void press(GWindowsBrowserView& view, int32 tag)
    {
        for (int32 index = 0; view.getSubviewAt(index); ++index) {
            UView* control = view.getSubviewAt(index);
            if (control->isTypeOf("UControl", true) && static_cast<UControl*>(control)->getTag() == tag) {
                UValue* value = static_cast<UControl*>(control)->getValueObject();
                value->setValue(1);
                value->notifyTarget();
                value->setValue(0);
                return;
            }
        }
        ADD_FAILURE() << "no control of tag " << tag;
    }
    static bool hasControl(GWindowsBrowserView& view, int32 tag)
    {
        for (int32 index = 0; view.getSubviewAt(index); ++index) {
            UView* control = view.getSubviewAt(index);
            if (control->isTypeOf("UControl", true) && static_cast<UControl*>(control)->getTag() == tag)
                return true;
        }
        return false;
    }
};

TEST_F(BrowserFixture, TheTreeFollowsTheDesktopsWindows)
{
    StateWindow* first = open(u"First");
    OPtr<GWindowsInformer> informer = adoptRef(new GWindowsInformer);
    SelectingViewer viewer;
    informer->addViewer(&viewer);
    GTreeEntry* root = informer->getTree()->getRoot();
    // Counts are compared with this one, so that other windows on the desktop do not matter.
    int32 before = root->countChildren(false);
    ASSERT_NE(entryOf(*informer, first), nullptr);
    EXPECT_EQ(std::u16string(informer->getTitle(first)), u"First");
    viewer.selection.add(entryOf(*informer, first));

    StateWindow* second = open(u"Second");
    EXPECT_EQ(informer->getTree()->getRoot()->countChildren(false), before + 1);
    EXPECT_NE(entryOf(*informer, second), nullptr);
    EXPECT_TRUE(viewer.selection.isEmpty()) << "the selection goes with the old tree";

    desktop().removeWindow(second);
    EXPECT_EQ(informer->getTree()->getRoot()->countChildren(false), before);
    // The viewer is destroyed before the informer, being declared after it, so it has to be taken
    // out first.
    informer->removeViewer(&viewer);
}

// A clone shares the tree, flags and viewer, but the tree still names the first informer as its
// own. When a window opens, the clone must not react.
TEST_F(BrowserFixture, ACopySharesTheTreeButFollowsNothing)
{
    // Counts the informers that clear its selection.
    struct CountingViewer : SelectingViewer {
        GSelection* getSelection() override
        {
            ++asked;
            return SelectingViewer::getSelection();
        }
        int asked = 0;
    };
    open(u"First");
    OPtr<GWindowsInformer> informer = adoptRef(new GWindowsInformer);
    CountingViewer viewer;
    informer->addViewer(&viewer);
    OPtr<GWindowsInformer> copy = adoptRef(static_cast<GWindowsInformer*>(informer->clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTree(), informer->getTree());
    EXPECT_EQ(copy->getFlags(), informer->getFlags());
    EXPECT_EQ(copy->countViewers(), 1);
    EXPECT_EQ(informer->getTree()->getInformer(), static_cast<ITreeInformer*>(informer.get()))
        << "the tree keeps its informer";
    // With the first informer detached from the viewer, a request for the selection could come
    // only from the copy.
    informer->removeViewer(&viewer);
    viewer.asked = 0;
    open(u"Second");
    EXPECT_EQ(viewer.asked, 0) << "the copy does not follow the desktop";
    copy->removeViewer(&viewer);
}

TEST_F(BrowserFixture, MinimizeAndActivateTakeTheSelectedWindows)
{
    // The running application is ended first, as this test needs the window menu bar mode, in
    // which the view has an Activate button.
    TearDown();
    start(GApplication::kWindowMenuBars);
    StateWindow* one = open(u"One");
    StateWindow* two = open(u"Two");
    one->maximize(true);
    two->maximize(true);
    // Forgets the "maximized" entries, so that the records begin with what the buttons cause.
    one->states.clear();
    two->states.clear();
    OPtr<GWindowsBrowserView> view = adoptRef(new GWindowsBrowserView(URect(0, 0, 400, 300)));
    EXPECT_TRUE(hasControl(*view, GWindowsBrowserView::kActivateTag));
    SelectingViewer viewer;
    view->getInformer()->addViewer(&viewer);

    // One maximized window minimizes straight away.
    viewer.selection.add(entryOf(*view->getInformer(), one));
    press(*view, GWindowsBrowserView::kMinimizeTag);
    EXPECT_EQ(one->states, (std::vector<std::string> { "unmaximized", "minimized" }));
    EXPECT_TRUE(one->isMinimized());

    // Two: each first leaves the maximized state.
    viewer.selection.add(entryOf(*view->getInformer(), two));
    press(*view, GWindowsBrowserView::kMinimizeTag);
    EXPECT_TRUE(two->isMinimized());
    EXPECT_EQ(two->states.front(), "unmaximized");

    // Activate brings the first forward and restores the selected ones.
    press(*view, GWindowsBrowserView::kActivateTag);
    EXPECT_FALSE(one->isMinimized());
    EXPECT_FALSE(two->isMinimized());

    // "All" closes every window of the desktop.
    view->getModeValue()->setValue(GWindowsBrowserView::kAll);
    // One window refuses, and still each must have been asked to close exactly once.
    one->refuses = true;
    press(*view, GWindowsBrowserView::kCloseTag);
    EXPECT_EQ(one->closeRequests, 1);
    EXPECT_EQ(two->closeRequests, 1);
    view->getInformer()->removeViewer(&viewer);
}

TEST_F(BrowserFixture, TheTreeViewListsTheWindowsAndItsSelectionIsActedOn)
{
    StateWindow* one = open(u"One");
    open(u"Two");
    OPtr<GWindowsBrowserView> view = adoptRef(new GWindowsBrowserView(URect(0, 0, 400, 300)));
    GTreeView* treeView = view->getTreeView();
    ASSERT_NE(treeView, nullptr);
    auto* viewer = static_cast<GTreeViewer*>(treeView->getViewer());
    ASSERT_TRUE(viewer && viewer->isTypeOf("GTreeViewer", true));
    EXPECT_EQ(viewer->getInformer(), view->getInformer());
    // Compares the bits of the mask alone, so further options may be set.
    EXPECT_EQ(viewer->getTreeOptions() & 0x43Au, 0x43Au);
    UScheme* scheme = view->getScheme();
    int32 margin = scheme ? scheme->getMetric(UScheme::kMargin) : 0;
    // Multiplied before the division, in whole numbers: a button width of 75 gives 225 / 2 = 112.
    // With a margin of 10, the tree in a view 400 wide would then end at 400 - 20 - 112 = 268.
    int32 columnWidth = scheme ? scheme->getMetric(UScheme::kButtonWidth) * 3 / 2 : 0;
    const URect& frame = treeView->getFrame();
    EXPECT_EQ(frame.left, margin);
    EXPECT_EQ(frame.top, margin);
    EXPECT_EQ(frame.right, view->getWidth() - 2 * margin - columnWidth);
    EXPECT_EQ(frame.bottom, view->getHeight() - margin);

    GTreeRowLocation location;
    // Only the entry is filled in; locateRow() has to complete the location before selectRow() can
    // use it.
    location.entry = entryOf(*view->getInformer(), one);
    ASSERT_TRUE(viewer->locateRow(location)) << "the window is a row of the tree";
    viewer->selectRow(location, false, true);
    press(*view, GWindowsBrowserView::kMinimizeTag);
    EXPECT_TRUE(one->isMinimized());
}

TEST_F(BrowserFixture, TheBrowserWindowComesBackWhereItWas)
{
    OPtr<GWindowsBrowserView> view = adoptRef(new GWindowsBrowserView(URect(0, 0, 400, 300)));
    EXPECT_FALSE(hasControl(*view, GWindowsBrowserView::kActivateTag)) << "the stand-alone mode's dialog has OK";
    // Releases the view while the application it was made in is still running.
    view = nullptr;
    TearDown();
    start(GApplication::kWindowMenuBars);

    FDefaults* settings = FDefaultPool::global().getDefaults(GWindowsBrowserWindow::kSettingsSection, 0, true);
    // Marks the place as unknown, so that a position stored earlier has no part in the test.
    settings->setInt("XPos", GWindowsBrowserWindow::kNoPlace);
    UPoint moved(120, 80);
    {
        // This window is closed and released before the next is made, so the second can get 120,
        // 80 and 420 by 380 only from the stored settings.
        OPtr<GWindowsBrowserWindow> first = adoptRef(new GWindowsBrowserWindow);
        first->setPosition(moved);
        first->setClientSize(UPoint(420, 380));
        first->closeNow();
    }
    int32 x = 0;
    ASSERT_TRUE(settings->queryInt("XPos", x));
    EXPECT_EQ(x, 120);
    {
        OPtr<GWindowsBrowserWindow> again = adoptRef(new GWindowsBrowserWindow);
        UPoint position;
        again->getPosition(position);
        UPoint size;
        again->getClientSize(size);
        EXPECT_EQ(position.x, 120);
        EXPECT_EQ(position.y, 80);
        EXPECT_EQ(size.x, 420);
        EXPECT_EQ(size.y, 380);
        again->closeNow();
    }
    // The pool is shared by the process, so the place is removed for later tests. The settings
    // pointer is not used after this.
    FDefaultPool::global().removeDefaults(GWindowsBrowserWindow::kSettingsSection, 0);
}

} // namespace
