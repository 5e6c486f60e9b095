#include "ui/views/switching/UAlternateView.h"
#include "ui/views/switching/UExchangeableView.h"
#include "ui/views/switching/UVisibiltySwitchControl.h"
#include "ui/views/view/IContentFittingView.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/views/animation/UFadeOverlayView.h"
#include "ui/views/controls/IControlPopups.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

// A page that takes the focus and answers every message with its number.
class Page : public UView {
public:
    Page(int32 number, const URect& frame = URect(0, 0, 50, 20))
        : UView(frame, nullptr)
        , number(number)
    {
        setWantsFocus(true);
    }
    int32 handleMessage(FMessage&) override { return number; }
    int32 number;
};

// A shown window registered with the test desktop.
struct DesktopWindow {
    DesktopWindow()
    {
        shown.window->setSize(URect(0, 0, 400, 300), false);
    }
    ~DesktopWindow()
    {
        shown.window->removeAll();
        desktop.removeWindow(shown.window);
    }
    ViewTests::TestDesktop desktop;
    ViewTests::TestEventController controller;
    ViewTests::ShownWindow shown;
};

struct AlternateFixture : ::testing::Test {
    // An alternate view over value with count pages numbered from 0.
    OPtr<UAlternateView> alternate(UValue* value, uint32 style, int32 count, const URect& frame = URect(0, 0, 50, 20))
    {
        OPtr<UAlternateView> view = adoptRef(new UAlternateView(frame, value, style));
        for (int32 i = 0; i < count; ++i) {
            pages.push_back(new Page(i));
            view->addSubview(pages.back());
        }
        return view;
    }
    // The numbers of the pages shown and enabled.
    std::vector<int32> shownPages() const
    {
        std::vector<int32> shown;
        for (Page* page : pages)
            if (page->isVisible() && page->isEnabled())
                shown.push_back(page->number);
        return shown;
    }

    ViewTests::SchemeApplication application;
    std::vector<Page*> pages;
};

using AlternateView = AlternateFixture;

TEST_F(AlternateView, ShowsThePageItsValueSelects)
{
    OPtr<UIntValue> value = ViewTests::immediateValue(1, 4);
    OPtr<UAlternateView> view = alternate(value.get(), 0, 3);
    EXPECT_EQ(shownPages(), std::vector<int32> { 0 }) << "positions count from the minimum";
    value->setValue(3);
    EXPECT_EQ(shownPages(), std::vector<int32> { 2 });
    value->setValue(4);
    EXPECT_EQ(shownPages(), std::vector<int32> {}) << "past the pages nothing shows";
    EXPECT_FALSE(pages[2]->isEnabled());

    FMessage wheel("Wheel");
    EXPECT_EQ(view->handleMessage(wheel), 0);
    value->setValue(2);
    FMessage other("Anything");
    EXPECT_EQ(view->handleMessage(other), 1) << "the shown page, counted from the minimum";
    value->setValue(4);
    EXPECT_EQ(view->getCurrentView(), nullptr) << "no page shown, none current";
}

TEST_F(AlternateView, NormalizedAndLimitedSelection)
{
    OPtr<UIntValue> value = ViewTests::immediateValue(0, 10);
    OPtr<UAlternateView> view = alternate(value.get(), UAlternateView::kUseNormalized, 3);
    value->setValue(10);
    EXPECT_EQ(shownPages(), std::vector<int32> { 2 }) << "1.0 shows the third";
    FMessage toShown("Anything");
    EXPECT_EQ(view->handleMessage(toShown), 2) << "messages go to the page shown";
    value->setValue(5);
    EXPECT_EQ(shownPages(), std::vector<int32> { 1 });
    value->setValue(0);
    EXPECT_EQ(shownPages(), std::vector<int32> { 0 });

    pages.clear();
    OPtr<UIntValue> limited = ViewTests::immediateValue(0, 10);
    OPtr<UAlternateView> last = alternate(limited.get(), UAlternateView::kLimitLast, 3);
    limited->setValue(7);
    EXPECT_EQ(shownPages(), std::vector<int32> { 2 }) << "past the end shows the last";
    FMessage message("Anything");
    EXPECT_EQ(last->handleMessage(message), 2) << "messages go to the page shown";
}

TEST_F(AlternateView, SelectIndexSetsTheNormalizedPosition)
{
    OPtr<UIntValue> value = ViewTests::immediateValue(0, 4);
    OPtr<UAlternateView> view = alternate(value.get(), 0, 3);
    EXPECT_TRUE(view->selectIndex(1, true));
    EXPECT_EQ(value->getValue(), 2);
    OPtr<UIntValue> small = ViewTests::immediateValue(0, 1);
    OPtr<UAlternateView> limited = alternate(small.get(), UAlternateView::kLimitLast, 3);
    EXPECT_TRUE(limited->selectIndex(2, true));
    EXPECT_EQ(small->getValue(), 1) << "above the maximum: the maximum";

    OPtr<UAlternateView> single = alternate(value.get(), 0, 1);
    value->setValue(3);
    EXPECT_FALSE(single->selectIndex(0, true));
    EXPECT_EQ(value->getValue(), 3);
}

TEST_F(AlternateView, EnabledStateFollowsTheValueUnlessAlwaysActive)
{
    OPtr<UIntValue> value = ViewTests::immediateValue(0, 2);
    OPtr<UAlternateView> follows = alternate(value.get(), 0, 2);
    OPtr<UAlternateView> active = alternate(value.get(), UAlternateView::kAlwaysActive, 2);
    value->setEnabled(false);
    value->setValue(1);
    EXPECT_FALSE(follows->isEnabled());
    EXPECT_TRUE(active->isEnabled());
}

TEST_F(AlternateView, ResizesToTheShownPage)
{
    OPtr<UIntValue> value = ViewTests::immediateValue(0, 1);
    OPtr<UView> parent = adoptRef(new UView(URect(0, 0, 10, 10), nullptr));
    auto* view = new UAlternateView(URect(0, 0, 10, 10), value.get(),
        UAlternateView::kResizeToChild | UAlternateView::kResizeParents);
    parent->addSubview(view);
    view->addSubview(new Page(0, URect(0, 0, 30, 20)));
    view->addSubview(new Page(1, URect(0, 0, 60, 40)));
    EXPECT_EQ(Rect(view->getFrame()), Rect(0, 0, 30, 20));
    value->setValue(1);
    EXPECT_EQ(Rect(view->getFrame()), Rect(0, 0, 60, 40));
    EXPECT_EQ(Rect(parent->getFrame()), Rect(0, 0, 60, 40)) << "the ancestors follow";
    view->resizeSubview(view->getSubviewAt(1), URect(0, 0, 70, 45), true);
    EXPECT_EQ(Rect(view->getFrame()), Rect(0, 0, 70, 45));
}

TEST_F(AlternateView, ResizingPicksThePageThatFitsBest)
{
    OPtr<UIntValue> value = ViewTests::immediateValue(0, 2);
    OPtr<UAlternateView> view = adoptRef(
        new UAlternateView(URect(0, 0, 100, 40), value.get(), UAlternateView::kResizeSetsValue));
    view->addSubview(new Page(0, URect(0, 0, 100, 40)));
    view->addSubview(new Page(1, URect(0, 0, 200, 40)));
    view->addSubview(new Page(2, URect(0, 0, 40, 20)));
    view->setSize(URect(0, 0, 60, 30), false);
    EXPECT_EQ(value->getValue(), 2) << "only the smallest fits";
    EXPECT_EQ(Rect(view->getSubviewAt(2)->getFrame()), Rect(0, 0, 60, 30));
    view->setSize(URect(0, 0, 250, 50), false);
    EXPECT_EQ(value->getValue(), 1) << "the widest overlap among those that fit";

    UView* smallest = view->getSubviewAt(2);
    EXPECT_TRUE(view->removeSubview(smallest));
    OPtr<UView> removed = adoptRef(smallest);
    view->setSize(URect(0, 0, 60, 30), false);
    EXPECT_EQ(value->getValue(), 0) << "none fits: the smallest remaining";

    OPtr<UAlternateView> copy = adoptRef(static_cast<UAlternateView*>(view->clone()));
    view = nullptr;
    copy->setSize(URect(0, 0, 10, 10), false);
    EXPECT_EQ(copy->getSubviewCount(), 0) << "a copy keeps nothing of the original's alternatives";
}

TEST_F(AlternateView, AppliesItsValueOnAttachAndMovesTheFocusIntoTheShownPage)
{
    DesktopWindow desktop;
    OPtr<UIntValue> value = ViewTests::immediateValue(0, 1);
    OPtr<UAlternateView> view = alternate(value.get(), 0, 2, URect(0, 0, 100, 50));
    desktop.shown.window->addSubview(IPtr<UAlternateView>(view).take());
    ASSERT_TRUE(desktop.desktop.setFocus(pages[0]));
    value->setValue(1);
    EXPECT_EQ(shownPages(), std::vector<int32> { 1 });
    EXPECT_EQ(desktop.desktop.getFocusView(), pages[1]) << "the focus follows into the shown page";
}

// With kAnimated the switch-over fades from the old picture (an overlay over the view, the
// window's last subview) when the application's animations are on; else it is immediate.
TEST_F(AlternateView, AnAnimatedSwitchFadesFromTheOldPictureWhileAnimationsAreOn)
{
    DesktopWindow desktop;
    OPtr<UIntValue> value = ViewTests::immediateValue(0, 2);
    OPtr<UAlternateView> view = alternate(value.get(), UAlternateView::kAnimated, 3, URect(0, 0, 100, 50));
    desktop.shown.window->addSubview(IPtr<UAlternateView>(view).take());
    auto overlay = [&] { return dynamic_cast<UFadeOverlayView*>(desktop.shown.window->getLastSubview()); };
    value->setValue(1);
    EXPECT_EQ(shownPages(), std::vector<int32> { 1 });
    EXPECT_EQ(overlay(), nullptr) << "animations off";
    desktop.controller.animationEnabled = true;
    value->setValue(2);
    EXPECT_EQ(shownPages(), std::vector<int32> { 2 });
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(URect(overlay()->getFrame()), URect(0, 0, 100, 50)) << "over the view";
}

TEST(VisibilitySwitch, SetsItsValueWhenShownOrHidden)
{
    OPtr<UIntValue> value = ViewTests::immediateValue(0, 5);
    OPtr<UVisibiltySwitchControl> onShow = adoptRef(new UVisibiltySwitchControl(URect(0, 0, 1, 1), value.get(),
        UVisibiltySwitchControl::kShowOn | UVisibiltySwitchControl::kHideOff));
    onShow->show();
    EXPECT_EQ(value->getValue(), 0) << "already visible: nothing";
    onShow->hide();
    EXPECT_EQ(value->getValue(), 0);
    onShow->show();
    EXPECT_EQ(value->getValue(), 5);
    onShow->hide();
    EXPECT_EQ(value->getValue(), 0);
    EXPECT_STREQ(onShow->getClassName(), "UVisibiltySwitchControl");
    EXPECT_TRUE(onShow->isTypeOf("UControl", true));
}

// Builds pages for template names "page0", "page1", ... and counts what it built.
class PageTemplates : public IControlPopups {
public:
    PageTemplates() { setControlPopups(this); }
    ~PageTemplates() { setControlPopups(nullptr); }
    OPtr<UView> createView(const char8* name, IController*) override
    {
        std::string text = name;
        if (text.rfind("page", 0) != 0)
            return nullptr;
        built.push_back(text);
        return adoptRef<UView>(new Page(std::stoi(text.substr(4)), URect(0, 0, 30, 10)));
    }
    bool findTemplate(const char8*, TemplateStyle&) override { return false; }
    UWindow* moveIntoWindow(UView*, int32) override { return nullptr; }
    void addDialogButtons(UWindow*, bool) override { }
    void runPopup(UWindow*) override { }
    std::vector<std::string> built;
};

TEST(ExchangeableView, BuildsTheTemplateItsValueSelects)
{
    ViewTests::SchemeApplication application;
    PageTemplates templates;
    OPtr<UTemplateList> list = adoptRef(new UTemplateList);
    list->addEntry("page0", u"First");
    list->addEntry("page1", u"Second");
    list->addEntry("", u"Empty");
    list->addEntry("missing", u"Missing");
    OPtr<UExchangeableView> view
        = adoptRef(new UExchangeableView(list.get(), URect(0, 0, 80, 40), nullptr, 0, nullptr));
    auto* strings = static_cast<UStringListValue*>(view->getValueObject());
    ASSERT_TRUE(strings->isTypeOf("UStringListValue", false));
    strings->setImmediate(true);
    ASSERT_EQ(strings->countStrings(), 4);
    EXPECT_EQ(std::u16string(strings->getString(1)), u"Second");

    view->exchange();
    ASSERT_EQ(view->getSubviewCount(), 1);
    EXPECT_EQ(Rect(view->getFirstSubview()->getFrame()), Rect(0, 0, 80, 40)) << "fitted to the view";
    EXPECT_EQ(view->getFirstSubview()->getAttach(), uint32(UView::kAttachMask));
    strings->setValue(1);
    ASSERT_EQ(view->getSubviewCount(), 1);
    EXPECT_EQ(static_cast<Page*>(view->getFirstSubview())->number, 1);
    for (int32 index : { 2, 3 }) {
        strings->setValue(index);
        view->exchange();
        EXPECT_EQ(view->getSubviewCount(), 0) << "entry " << index;
    }
    EXPECT_EQ(templates.built, (std::vector<std::string> { "page0", "page1" }));
    FMessage wheel("Wheel");
    EXPECT_EQ(view->handleMessage(wheel), 0);
}

// With kAnimated an exchange in an open window fades from the old picture while the
// application's animations are on; a value without a template fades nothing.
TEST(ExchangeableView, AnAnimatedExchangeFadesFromTheOldPicture)
{
    ViewTests::SchemeApplication application;
    DesktopWindow desktop;
    PageTemplates templates;
    OPtr<UTemplateList> list = adoptRef(new UTemplateList);
    list->addEntry("page0", u"First");
    list->addEntry("page1", u"Second");
    list->addEntry("missing", u"Missing");
    OPtr<UIntValue> value = ViewTests::immediateValue(0, 2);
    auto* view = new UExchangeableView(list.get(), URect(0, 0, 80, 40), value.get(), UExchangeableView::kAnimated, nullptr);
    desktop.shown.window->addSubview(view);
    auto overlay = [&] { return dynamic_cast<UFadeOverlayView*>(desktop.shown.window->getLastSubview()); };
    view->exchange();
    EXPECT_EQ(overlay(), nullptr) << "animations off";
    desktop.controller.animationEnabled = true;
    value->setValue(2);
    EXPECT_EQ(overlay(), nullptr) << "no template: nothing to fade to";
    value->setValue(1);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(URect(overlay()->getFrame()), URect(0, 0, 80, 40));
}

TEST(ExchangeableView, ResizesToTheNewChild)
{
    ViewTests::SchemeApplication application;
    PageTemplates templates;
    OPtr<UTemplateList> list = adoptRef(new UTemplateList);
    list->addEntry("page0", u"First");
    OPtr<UIntValue> value = ViewTests::immediateValue(0, 0);
    OPtr<UView> parent = adoptRef(new UView(URect(0, 0, 100, 100), nullptr));
    auto* view = new UExchangeableView(list.get(), URect(0, 0, 80, 40), value.get(),
        UExchangeableView::kResizeToChild | UExchangeableView::kNotifyParentsOnResize, nullptr);
    parent->addSubview(view);
    view->exchange();
    EXPECT_EQ(Rect(view->getFrame()), Rect(0, 0, 30, 10));
    EXPECT_EQ(Rect(view->getFirstSubview()->getFrame()), Rect(0, 0, 30, 10)) << "the child keeps its size";
}

// A parent that can be told to fit its content and records the resizes asked of it.
class FittingParent : public UView, public IContentFittingView {
public:
    FittingParent()
        : UView(URect(0, 0, 100, 100), nullptr)
    {
    }
    QM_REFCOUNT_METHODS(UView)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IContentFittingView>(iid, this, obj))
            return kResultOk;
        return UView::queryInterface(iid, obj);
    }
    void fitToContent() override { fitting = true; }
    bool resizeSubview(UView* view, const URect& frame, bool redraw) override
    {
        resizedWhileFitting.push_back(fitting);
        return UView::resizeSubview(view, frame, redraw);
    }
    bool fitting = false;
    std::vector<bool> resizedWhileFitting;
};

TEST(ExchangeableView, AskingTheParentToResizeMakesAParentThatCanFitItsContentDoSo)
{
    ViewTests::SchemeApplication application;
    DesktopWindow desktop;
    PageTemplates templates;
    OPtr<UTemplateList> list = adoptRef(new UTemplateList);
    list->addEntry("page0", u"First");
    OPtr<UIntValue> value = ViewTests::immediateValue(0, 0);
    auto* parent = new FittingParent;
    desktop.shown.window->addSubview(parent);
    auto* view = new UExchangeableView(list.get(), URect(0, 0, 80, 40), value.get(),
        UExchangeableView::kRequestParentResize, nullptr);
    parent->addSubview(view);
    EXPECT_EQ(parent->resizedWhileFitting, std::vector<bool> { true }) << "built on attach";
    view->exchange();
    EXPECT_EQ(parent->resizedWhileFitting, (std::vector<bool> { true, true }));
}

} // namespace
} // namespace Quillmark
