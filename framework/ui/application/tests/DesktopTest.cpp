/*
 * Exercises the desktop's window list and what hangs on it: searches, closing, message broadcast,
 * the service interface, inline editing and idle calls. The tests share a fixture with one desktop
 * and three windows of different types, which enter the list only when a test calls registerAll.
 * Many expectations rest on the resulting order, with the window added last at index 0. Removing a
 * window also clears the links to it, and a removed document window leaves a mark that the next
 * idle pass consumes.
 */
#include "ui/application/desktop/UDesktop.h"

#include "base/core/object/ClassFactory.h"
#include "base/objects/containers/CmArray.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/desktop/UWindowTypeFilter.h"
#include "ui/application/tests/TestWindow.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

struct DesktopFixture : ::testing::Test {
    // Declared before the windows, so it is destroyed after them and is still there while they go.
    OPtr<UDesktop> desktop = adoptRef(new UDesktop);
    IPtr<TestWindow> document = adoptRef(new TestWindow(UWindow::kDocument, u"Document"));
    IPtr<TestWindow> floating = adoptRef(new TestWindow(UWindow::kFloating, u"Floating"));
    IPtr<TestWindow> modal = adoptRef(new TestWindow(UWindow::kModal, u"Modal"));

    void registerAll()
    {
        // The order matters to the tests: each added window goes to the front, so the list reads
        // modal, floating, document.
        for (TestWindow* window : { document.get(), floating.get(), modal.get() }) {
            desktop->addWindow(window);
            desktop->addOwnedWindow(window);
        }
    }
};

using Desktop = DesktopFixture;

// A view that notes the ticks of its idle calls.
class IdleView : public UView {
public:
    // The tick comes by pointer and is read without a check, so a caller must pass a valid one.
    void onIdle(const uint32* tick) override { ticks.push_back(*tick); }
    std::vector<uint32> ticks;
};

} // namespace

TEST_F(Desktop, KeepsWindowsFrontToBackAndForgetsThemWhenTheyLeave)
{
    // Constructing the desktop is enough to make it the instance and the view desktop; no window
    // has been added yet.
    EXPECT_EQ(UDesktop::instance(), desktop.get());
    EXPECT_EQ(viewDesktop(), static_cast<IViewDesktop*>(desktop.get()));
    EXPECT_EQ(desktop->getWindowType(), UWindow::kDesktop);
    registerAll();
    EXPECT_EQ(desktop->findWindowOfType(UWindow::kDocument), document.get());
    EXPECT_EQ(desktop->getWindows().at(0), static_cast<UView*>(modal.get()));
    desktop->bringToFront(document);
    EXPECT_EQ(desktop->getWindows().at(0), static_cast<UView*>(document.get()));
    desktop->sendToBack(document);
    // Index 2 is the last of the three entries, the back of the list.
    EXPECT_EQ(desktop->getWindows().at(2), static_cast<UView*>(document.get()));
    EXPECT_TRUE(desktop->isFrontWindowOfItsType(modal));
    EXPECT_FALSE(desktop->isFrontWindowOfItsType(nullptr));
    EXPECT_EQ(desktop->findWindowByName(u"Floating"), floating.get());

    // Added twice: listed twice, and the first removal takes one entry only.
    desktop->addWindow(modal);
    EXPECT_EQ(desktop->countWindows(), 4);
    desktop->removeWindow(modal);
    EXPECT_EQ(desktop->countWindows(), 3);
    EXPECT_TRUE(desktop->containsWindow(modal));
    // This takes the remaining entry of the two, and only now does the desktop stop containing the
    // window.
    desktop->removeWindow(modal);
    EXPECT_FALSE(desktop->containsWindow(modal));

    // A leaving window takes the capture and mouse links with it; a document window marks
    // the desktop for re-activation.
    desktop->setCaptureWindow(floating);
    desktop->setMouseWindow(floating);
    desktop->removeWindow(floating);
    EXPECT_EQ(desktop->getCaptureWindow(), nullptr);
    EXPECT_EQ(desktop->getMouseWindow(), nullptr);
    EXPECT_FALSE(desktop->isDocumentWindowGone());
    desktop->removeWindow(document);
    EXPECT_TRUE(desktop->isDocumentWindowGone());
    EXPECT_EQ(desktop->countWindows(), 0);
    EXPECT_EQ(document->focusLosses, 1) << "a leaving window loses the focus first";
}

TEST_F(Desktop, SearchesByModelClassAndFilter)
{
    registerAll();
    CmArray model;
    floating->model = &model;
    // A null model matches any window, so the frontmost of the class is found; with a model given,
    // the search passes over modal to floating.
    EXPECT_EQ(desktop->findWindowOfClassByModel("TestWindow", nullptr), modal.get());
    EXPECT_EQ(desktop->findWindowOfClassByModel("TestWindow", &model), floating.get());
    // Class and model must both match: floating has the model but is no UDesktop.
    EXPECT_EQ(desktop->findWindowOfClassByModel("UDesktop", &model), nullptr);

    CmArray found;
    UWindowTypeFilter none(UWindow::kPopup);
    EXPECT_FALSE(desktop->collectWindows(none, found));
    EXPECT_EQ(found.count(), 0);
    // The class test accepts derived classes, so all three TestWindow objects count as UWindow.
    EXPECT_TRUE(desktop->collectWindowsOfClass("UWindow", found));
    EXPECT_EQ(found.count(), 3);
    // A null class name sets no condition and yields the front window.
    EXPECT_EQ(desktop->findWindowByControllerClass(nullptr), modal.get());
    EXPECT_EQ(desktop->findWindowByControllerClass("FController"), nullptr);
}

TEST_F(Desktop, CloseAllStopsAtARefusalAndOtherwiseClosesEveryWindow)
{
    registerAll();
    floating->refuses = true;
    // Windows are asked from back to front: document closes, floating refuses, and modal is never
    // reached. That leaves two of three in the list, and the closing flag is taken back.
    EXPECT_FALSE(desktop->closeAllWindows());
    EXPECT_FALSE(desktop->getWindowFlags() & UDesktop::kClosingAll);
    EXPECT_TRUE(document->isClosing()) << "asked before the refusal, so closed";
    EXPECT_FALSE(modal->isClosing());
    EXPECT_EQ(desktop->countWindows(), 2);

    floating->refuses = false;
    desktop->setCaptureWindow(modal);
    EXPECT_TRUE(desktop->closeAllWindows());
    // After a complete run the flag stays set, unlike after a refusal.
    EXPECT_TRUE(desktop->getWindowFlags() & UDesktop::kClosingAll);
    EXPECT_EQ(desktop->countWindows(), 0);
    // A single removeWindow would have cleared this link, as the first test shows.
    EXPECT_EQ(desktop->getCaptureWindow(), modal.get()) << "closing all leaves the links";
}

TEST_F(Desktop, BroadcastReachesTheWindowsOfNowAndCloseWindowsFollowsAFilter)
{
    registerAll();
    CmArray model;
    modal->model = &model;
    FMessage compare("ModelCompare");
    compare.setObject("Model", &model, false);
    EXPECT_EQ(desktop->handleMessage(compare), 1);

    UWindowTypeFilter documents(UWindow::kDocument);
    EXPECT_TRUE(desktop->closeWindows(documents));
    // The first call closed the only document window, so nothing matches the filter now and the
    // answer is false.
    EXPECT_FALSE(desktop->closeWindows(documents));
    EXPECT_EQ(desktop->countWindows(), 2);
}

TEST_F(Desktop, ServicesAreReachedByTheirClassIds)
{
    registerAll();
    for (const FUID* id : { &IDesktopServices::iid, &IDesktopServices::iid2, &IDesktopServices::iid3 }) {
        FUnknown* created = ClassFactory::instance()->createObject(*id);
        // The cast goes without queryInterface, so it relies on all three ids yielding an object
        // that is an IDesktopServices.
        ASSERT_NE(created, nullptr);
        auto* services = static_cast<IDesktopServices*>(created);
        EXPECT_EQ(services->getFirstDocumentWindow(), static_cast<IWindow*>(document.get()));
        EXPECT_EQ(services->getFirstFloatingWindow(), static_cast<IWindow*>(floating.get()));
        // Gives back the reference that createObject handed over, once per id.
        created->release();
    }
    // Idle views: entered twice, listed twice; a view that dies leaves every entry.
    desktop->setIdleView(document, true);
    desktop->setIdleView(document, true);
    desktop->setIdleView(document, true);
    EXPECT_EQ(desktop->getIdleViews().count(), 3);
    desktop->setIdleView(document, false);
    // Leaving takes one entry at a time: three minus one is two.
    EXPECT_EQ(desktop->getIdleViews().count(), 2);
    // Drops the fixture's reference, which ends the window although it is still registered; the
    // desktop's lists do not keep it alive.
    document = nullptr;
    EXPECT_EQ(desktop->getIdleViews().count(), 0);
}

TEST_F(Desktop, ASizeChangeEndsAnInlineEditInTheWindowOnly)
{
    auto* field = new UView(URect(0, 0, 50, 20), nullptr);
    document->addSubview(field);
    desktop->setEditingView(field);
    // The field lies in document, so resizing floating must leave the edit alone.
    floating->setRects(URect(0, 0, 300, 200), URect(0, 0, 300, 200));
    EXPECT_EQ(desktop->getEditingView(), field) << "another window's size changed";
    document->setRects(URect(0, 0, 300, 200), URect(0, 0, 300, 200));
    EXPECT_EQ(desktop->getEditingView(), nullptr);
}

TEST_F(Desktop, TheIdlePassCallsTheIdleViewsAndConsumesTheClosedDocumentMark)
{
    registerAll();
    OPtr<IdleView> view = adoptRef(new IdleView);
    viewDesktop()->setIdleView(view, true);
    // Sets the mark that the first idle pass below consumes.
    desktop->removeWindow(document);
    EXPECT_TRUE(desktop->isDocumentWindowGone());

    desktop->onIdle(42);
    desktop->onIdle(52);
    EXPECT_EQ(view->ticks, (std::vector<uint32> { 42, 52 }));
    EXPECT_FALSE(desktop->isDocumentWindowGone());

    viewDesktop()->dropIdleView(view);
    // The view has left the idle list, so tick 62 does not reach it and its two notes stay as they
    // were.
    desktop->onIdle(62);
    EXPECT_EQ(view->ticks.size(), 2U);
}
