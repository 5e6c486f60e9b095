/*
 * Checks how a panel page links host values to its own controls: binding, copying in both
 * directions, and dropping values that go away. The page is driven directly, without showing the
 * panel. Host changes are made on a HostValue and read from the control; user changes are made on
 * the control's value object and read from the HostValue's log. Since an inactive page passes no
 * host change to its controls, a test binds first and then activates.
 */
#include "extension/panel/tests/PanelHarness.h"

#include "ui/views/controls/UControl.h"

#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;
using namespace PanelTest;

namespace {

// A host value that records the edits and values written to it.
class HostValue : public UIntValue {
public:
    HostValue(int32 minimum, int32 maximum)
        : UIntValue(minimum, maximum)
    {
        setImmediate(true);
    }
    void edit(bool begin) override
    {
        // The base call comes after the log entry, so the log keeps the order of the calls. The
        // markers -1 and -2 cannot be mistaken for values, since the ranges used here start at 0.
        log.push_back(begin ? -1 : -2);
        UIntValue::edit(begin);
    }
    void setValueNotify(int32 value, bool notify) override
    {
        log.push_back(value);
        UIntValue::setValueNotify(value, notify);
    }
    std::vector<int32> log;
};

IValue* asHost(UValue* value)
{
    return value;
}

class Page : public TouchPanelView {
public:
    explicit Page(Harness& panel)
        : TouchPanelView(nullptr, panel.host.context(), nullptr, nullptr, nullptr)
    {
    }
};

OPtr<UControl> controlOn(int32 minimum, int32 maximum)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(minimum, maximum));
    value->setImmediate(true);
    // The local reference to the value ends here, so from now on the control's hold on it keeps it
    // alive; tests reach it through getValueObject().
    return adoptRef(new UControl(URect(0, 0, 10, 10), nullptr, value.get(), 0));
}

class PageBase : public ::testing::Test {
protected:
    Harness panel;
    // Needs the panel's context, so it is declared after the panel and destroyed before it.
    OPtr<Page> page = adoptRef(new Page(panel));
    OPtr<HostValue> host = adoptRef(new HostValue(0, 100));
    OPtr<UControl> control = controlOn(0, 100);
};

TEST_F(PageBase, BindingsAreOneToOne)
{
    OPtr<HostValue> other = adoptRef(new HostValue(0, 100));
    OPtr<UControl> second = controlOn(0, 100);
    EXPECT_TRUE(page->bindValue(control.get(), host.get()));
    EXPECT_FALSE(page->bindValue(second.get(), host.get())) << "the first binding stays";
    EXPECT_TRUE(page->bindValue(control.get(), host.get()));
    // A control has one host value at a time: binding it to another drops the first, which is then
    // no longer observed.
    EXPECT_TRUE(page->bindValue(control.get(), other.get()));
    EXPECT_FALSE(page->isObserved(asHost(host.get())));
    EXPECT_TRUE(page->isObserved(asHost(other.get())));
    EXPECT_TRUE(page->bindValue(control.get(), nullptr));
    EXPECT_FALSE(page->isObserved(asHost(other.get())));
    EXPECT_EQ(page->boundControlValue(other.get()), nullptr);
}

TEST_F(PageBase, HostChangesReachControlsOnlyWhileActive)
{
    host->setValue(40);
    page->bindValue(control.get(), host.get());
    EXPECT_EQ(control->getValue(), 0) << "inactive: unchanged";
    host->setValueNotify(50, true);
    EXPECT_EQ(control->getValue(), 0);
    // Activation copies the host's current 50, not the 40 it held when the binding was made.
    page->activate();
    EXPECT_EQ(control->getValue(), 50);
    host->setValueNotify(60, true);
    EXPECT_EQ(control->getValue(), 60);
    page->deactivate();
    host->setValueNotify(70, true);
    EXPECT_EQ(control->getValue(), 60);
}

TEST_F(PageBase, OnlyUserChangesWriteToTheHost)
{
    // A host value of 50 does not fit into 0 to 10, so the control shows 10. Writing that 10 back
    // would change the host merely because a page was opened.
    OPtr<UControl> narrow = controlOn(0, 10);
    host->setValue(50);
    page->bindValue(narrow.get(), host.get());
    host->log.clear();
    page->activate();
    // The control holds its constrained value; the host keeps its own.
    EXPECT_EQ(narrow->getValue(), 10);
    EXPECT_EQ(host->getValue(), 50);
    EXPECT_TRUE(host->log.empty());

    narrow->getValueObject()->setValueNotify(7, true);
    EXPECT_EQ(host->log, (std::vector<int32> { -1, 7, -2 }));
    host->log.clear();
    // Equal values open no edit.
    page->notify(narrow->getValueObject(), 0);
    EXPECT_TRUE(host->log.empty());
}

TEST_F(PageBase, DestroyedHostValuesAreForgotten)
{
    for (int32 message : { UValue::kDestroyed, 3 }) {
        OPtr<HostValue> value = adoptRef(new HostValue(0, 100));
        OPtr<UControl> bound = controlOn(0, 100);
        page->bindValue(bound.get(), value.get());
        page->activate();
        // The message is sent by hand while the test still holds the value, so its log can be read
        // afterwards to show that nothing more is written to it.
        page->update(asHost(value.get()), message);
        EXPECT_FALSE(page->isObserved(asHost(value.get()))) << message;
        EXPECT_EQ(page->boundControlValue(value.get()), nullptr) << message;
        value->log.clear();
        bound->getValueObject()->setValueNotify(9, true);
        EXPECT_TRUE(value->log.empty()) << message;
        page->deactivate();
    }
}

TEST_F(PageBase, UnbindAndForgetEndTheDependency)
{
    page->bindValue(control.get(), host.get());
    page->activate();
    page->unbindValue(control.get());
    host->setValueNotify(33, true);
    EXPECT_EQ(control->getValue(), 0);

    OPtr<HostValue> vanished = adoptRef(new HostValue(0, 100));
    page->bindValue(control.get(), vanished.get());
    page->forgetObserved(asHost(vanished.get()));
    EXPECT_FALSE(page->isObserved(asHost(vanished.get())));
    vanished->log.clear();
    control->getValueObject()->setValueNotify(5, true);
    EXPECT_TRUE(vanished->log.empty());
}

TEST_F(PageBase, ObservingAndSuspendingCount)
{
    page->observe(asHost(host.get()));
    page->observe(asHost(host.get()));
    page->unobserve(asHost(control->getValueObject()));
    EXPECT_TRUE(page->isObserved(asHost(host.get())));
    page->setSuspended(true);
    page->setSuspended(true);
    page->setSuspended(false);
    // Two suspensions less one release leave 1. The surplus release further down stops at 0
    // instead of reaching -1, which would swallow the next suspension.
    EXPECT_EQ(page->suspendCount(), 1);
    page->setSuspended(false);
    page->setSuspended(false);
    EXPECT_EQ(page->suspendCount(), 0);
    page->activate();
    page->activate();
    EXPECT_TRUE(page->isActive());
    page->deactivate();
    page->deactivate();
    EXPECT_FALSE(page->isActive());
}

} // namespace
