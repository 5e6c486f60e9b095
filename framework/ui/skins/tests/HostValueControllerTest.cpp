#include "base/core/object/OPtr.h"
#include "base/modules/tests/HostValueDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/skins/plugins/HostValueController.h"
#include "ui/skins/plugins/IPlugValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

constexpr int32 kLevelTag = 1;
constexpr int32 kSourceTag = 2;

// A kind with a level and a list of sources, and a page under "Page" when it holds pages; a
// change runs whenChanged and is noted.
class TestController final : public HostValueController {
public:
    TestController(IHostServiceDirectory* directory, bool holdsPages)
        : HostValueController(directory, holdsPages)
    {
        values().addIntValue(kLevelTag, "level", 0, 10, 0);
        values().addListValue(kSourceTag, "source", nullptr, nullptr);
        if (holdsPages)
            m_page = adoptRef(new TestController(directory, false));
    }

    tresult onValueChanged(int32 tag, IValue& value) override
    {
        if (whenChanged)
            whenChanged();
        changes.push_back({ tag, value.getValue() });
        return kResultOk;
    }

    using HostValueController::enableValue;
    using HostValueController::setChoices;
    using HostValueController::setValue;
    using HostValueController::textOf;
    using HostValueController::valueAt;

    std::function<void()> whenChanged;
    std::vector<std::pair<int32, int32>> changes;

protected:
    IPlugController* findSubController(const char8* name) override
    {
        return m_page && std::string(name) == "Page" ? m_page.get() : nullptr;
    }

private:
    OPtr<TestController> m_page;
};

class HostValueControllers : public testing::Test {
protected:
    OPtr<HostValueDirectory> directory = adoptRef(new HostValueDirectory);
};

TEST_F(HostValueControllers, TheSkinEngineGetsAValueByItsExactNameWithAReference)
{
    OPtr<TestController> controller = adoptRef(new TestController(directory.get(), false));
    IPlugValue* value = nullptr;
    ASSERT_EQ(controller->getValue("level", &value), kResultOk);
    ASSERT_NE(value, nullptr);
    // The skin engine takes the value through its object face.
    OPtr<FUnknown> taken = adoptRef(reinterpret_cast<FUnknown*>(value));
    EXPECT_EQ(reinterpret_cast<FUnknown*>(value), reinterpret_cast<FUnknown*>(controller->getValues().findValueByName("level")));
    for (const char8* name : { "Level", "lev", "", static_cast<const char8*>(nullptr) }) {
        value = reinterpret_cast<IPlugValue*>(directory.get());
        EXPECT_EQ(controller->getValue(name, &value), kResultFalse) << (name ? name : "(null)");
        EXPECT_EQ(value, nullptr);
    }
}

TEST_F(HostValueControllers, OnlyAKindThatHoldsPagesOffersThemByName)
{
    OPtr<TestController> single = adoptRef(new TestController(directory.get(), false));
    void* face = nullptr;
    EXPECT_NE(single->queryInterface(IPlugController3::iid, &face), kResultOk);
    EXPECT_EQ(face, nullptr);

    OPtr<TestController> root = adoptRef(new TestController(directory.get(), true));
    ASSERT_EQ(root->queryInterface(IPlugController3::iid, &face), kResultOk);
    OPtr<IPlugController3> pages = adoptRef(static_cast<IPlugController3*>(face));
    IPlugController* page = nullptr;
    ASSERT_EQ(pages->getController("Page", &page), kResultOk);
    ASSERT_NE(page, nullptr);
    OPtr<IPlugController> held = adoptRef(page);
    for (const char8* name : { "page", "Pages", static_cast<const char8*>(nullptr) }) {
        page = held.get();
        EXPECT_EQ(pages->getController(name, &page), kResultFalse) << (name ? name : "(null)");
        EXPECT_EQ(page, nullptr);
    }
}

TEST_F(HostValueControllers, AChangeReachesTheKindUnderItsTagAndTheHelpersActOnTheValueOfATag)
{
    OPtr<TestController> controller = adoptRef(new TestController(directory.get(), false));
    controller->setChoices(kSourceTag, { u"Mic", u"Line", u"Return" });
    controller->setValue(kSourceTag, 2, true);
    EXPECT_EQ(controller->textOf(kSourceTag), u"Return");
    controller->setValue(kLevelTag, 7, false);
    EXPECT_EQ(controller->valueAt(kLevelTag)->getValue(), 7);
    EXPECT_EQ(controller->changes, (std::vector<std::pair<int32, int32>> { { kSourceTag, 2 } })) << "only a notified change";
    controller->enableValue(kLevelTag, false);
    EXPECT_FALSE(controller->valueAt(kLevelTag)->isEnabled());

    // A tag without a value leaves everything as it was.
    constexpr int32 kNoTag = 99;
    controller->setValue(kNoTag, 1, true);
    controller->enableValue(kNoTag, false);
    controller->setChoices(kNoTag, { u"x" });
    EXPECT_EQ(controller->textOf(kNoTag), u"");
    EXPECT_EQ(controller->changes.size(), 1u);
}

// A change that closes the window lets the controller's last reference go while the kind
// still answers it: the controller stays until its answer is over.
TEST_F(HostValueControllers, AControllerLetGoDuringItsAnswerToAChangeLastsUntilTheAnswerEnds)
{
    OPtr<TestController> controller = adoptRef(new TestController(directory.get(), false));
    TestController* raw = controller.get();
    raw->whenChanged = [&controller] { controller = nullptr; };
    raw->valueAt(kLevelTag)->setValueNotify(3, true);
    EXPECT_EQ(controller.get(), nullptr);
}

} // namespace
