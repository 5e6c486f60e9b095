#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/PValueContainer.h"
#include "base/modules/tests/HostValueDirectory.h"
#include "base/runtime/valueobjects/IPlugTargetHost.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;

namespace {

// The controller the values tell of their changes.
class ContainerTarget final : public FObject, public IPlugTargetHost {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IPlugTargetHost>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void hostOperation() override { }
    void valueChanged(IValue* value, int32 tag) override { changes.emplace_back(tag, value->getValue()); }

    std::vector<std::pair<int32, int32>> changes;
};

std::u16string containerText(IValue* value)
{
    char16 text[IValue::kTextSize] = {};
    value->getText(text);
    return text;
}

class ValueContainer : public testing::Test {
protected:
    OPtr<HostValueDirectory> directory = adoptRef(new HostValueDirectory);
    OPtr<ContainerTarget> listener = adoptRef(new ContainerTarget);
    PValueContainer container { directory.get(), static_cast<IPlugTargetHost*>(listener.get()) };
};

TEST_F(ValueContainer, AnIntValueTakesRangeStartAndTagAndIsFoundByExactNameAndTag)
{
    IHostValue* knob = container.addIntValue(10, "att1_knob", -12, 0, -12);
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(container.findValueByTag(10), knob);
    EXPECT_EQ(container.findValueByName("att1_knob"), knob);
    EXPECT_EQ(container.findValueByName("Att1_knob"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(container.findValueByName(nullptr), nullptr);
    EXPECT_EQ(container.findValueByTag(11), nullptr);

    IValue* value = container.valueObjectByName("att1_knob");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getMin(), -12);
    EXPECT_EQ(value->getMax(), 0);
    EXPECT_EQ(value->getValue(), -12);
    EXPECT_TRUE(listener->changes.empty()) << "setting a value up tells no one";

    value->applyValue(-3);
    EXPECT_EQ(listener->changes, (std::vector<std::pair<int32, int32>> { { 10, -3 } }));
}

TEST_F(ValueContainer, ListsSelectTheFirstItemWithoutACurrentTextAndTheFirstOfEqualTagsWins)
{
    const char16* items[] = { u"one", u"two", nullptr };
    IHostValue* list = container.addListValue(3, "preset_edit", items, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(containerText(container.valueObjectByTag(3)), u"one");
    EXPECT_EQ(containerText(container.valueObjectByTag(3)), containerText(container.valueObjectByName("preset_edit")));

    ASSERT_NE(container.addListValue(4, "picked", items, u"two"), nullptr);
    EXPECT_EQ(containerText(container.valueObjectByName("picked")), u"two");

    ASSERT_NE(container.addBoolValue(3, "flag", true), nullptr);
    EXPECT_EQ(container.findValueByTag(3), list) << "the value added first of a tag is found";
    EXPECT_EQ(container.valueObjectByName("flag")->getValue(), 1);

    ASSERT_NE(container.addStringValue(5, "presetname", nullptr), nullptr);
    EXPECT_EQ(containerText(container.valueObjectByName("presetname")), u"");
    ASSERT_NE(container.addStringValue(6, "title1", u"Play"), nullptr);
    EXPECT_EQ(containerText(container.valueObjectByName("title1")), u"Play");
}

TEST_F(ValueContainer, WithoutAValueSourceOrAKindNothingIsAdded)
{
    directory->refuse = true;
    EXPECT_EQ(container.addBoolValue(0, "tab_edit", false), nullptr);
    EXPECT_EQ(container.findValueByName("tab_edit"), nullptr);

    PValueContainer sourceless(nullptr, nullptr);
    EXPECT_EQ(sourceless.addIntValue(0, "editmonitor", 0, 3, 0), nullptr);
    EXPECT_EQ(sourceless.findValueByTag(0), nullptr);
}

} // namespace
