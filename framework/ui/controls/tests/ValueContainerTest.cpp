/*
 * Tests a container that owns values and finds them by name, tag or index. Values enter through
 * the add operations, which bind a target and a tag; the free helper functions then read and
 * change them through the container, and the store and restore operations carry them to
 * preferences, pool sections and attribute trees. A RecordingTarget counts the calls the values
 * make, which separates operations that report a change from those that stay silent. The expected
 * call counts add up within a test, so the order of its statements matters.
 */
#include "base/objects/attributes/FAttributes.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/tests/ValueTestSupport.h"
#include "base/runtime/valueobjects/UAliasValue.h"
#include "base/runtime/valueobjects/UBitmapValue.h"
#include "base/runtime/valueobjects/UFloatDefValue.h"
#include "base/runtime/valueobjects/UIntDefValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/controls/container/ControllerValues.h"
#include "ui/controls/container/UValueContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Quillmark {
namespace {

std::string nameOf(const char8* name)
{
    // Building a std::string from a null pointer is undefined, so a missing name gets a text of
    // its own that can be compared.
    return name ? name : "(null)";
}

TEST(ValueContainer, LookupsAnswerTheFirstMatchAndNeverAnEmptyName)
{
    OPtr<UValueContainer> container = adoptRef(new UValueContainer);
    // Two values share the name and the tag on purpose: lookups must answer the one added first,
    // while the second stays reachable by index.
    UIntValue* first = container->addIntValue(0, 10, nullptr, 7, "gain");
    UIntValue* second = container->addIntValue(0, 10, nullptr, 7, "gain");
    UValue* unnamed = container->addValue(nullptr, 3, "");
    UValue* nullName = container->addValue(nullptr, 4, nullptr);

    EXPECT_EQ(container->findValue("gain"), first);
    // Names match as a whole and by case, so neither another capital nor a prefix finds the value.
    EXPECT_EQ(container->findValue("Gain"), nullptr);
    EXPECT_EQ(container->findValue("gai"), nullptr);
    EXPECT_EQ(container->findValue(""), nullptr);
    EXPECT_EQ(container->findValue(nullptr), nullptr);
    EXPECT_EQ(container->getValueByTag(7), first);
    EXPECT_EQ(container->getValueByTag(3), unnamed);
    EXPECT_EQ(container->getValueByTag(99), nullptr);
    EXPECT_EQ(container->getValueAt(1), second);
    EXPECT_EQ(container->getValueAt(4), nullptr);
    EXPECT_EQ(container->getValueAt(-1), nullptr);
    EXPECT_EQ(container->indexOfValue(second), 1);
    EXPECT_EQ(container->countValues(), 4);
    EXPECT_EQ(nameOf(container->getValueName(1)), "gain");
    // An empty name reads back as no name at all, just like the null name of the value after it.
    EXPECT_EQ(nameOf(container->getValueName(2)), "(null)");
    EXPECT_EQ(nameOf(container->getValueName(nullName)), "(null)");
    EXPECT_EQ(nameOf(container->getValueNameByTag(7)), "gain");
    EXPECT_EQ(nameOf(container->getValueNameByTag(99)), "(null)");
    // Lives on the stack and is never added, so the container holds no reference to it.
    UValue stranger;
    EXPECT_EQ(container->indexOfValue(&stranger), -1);
    EXPECT_EQ(nameOf(container->getValueName(&stranger)), "(null)");

    // The controller interface answers the same, with a reference for the caller.
    IValue* published = container->getValue("gain");
    EXPECT_EQ(published, static_cast<IValue*>(first));
    // getValue gave the caller a reference of its own; without this release the value would
    // outlive the container.
    published->release();

    container->setAllValuesEnabled(false);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(nullName->isEnabled());
    container->removeAllValues();
    EXPECT_EQ(container->countValues(), 0);
    EXPECT_EQ(container->findValue("gain"), nullptr);
    EXPECT_TRUE(container->isTypeOf("FController", true));
}

TEST(ValueContainer, AddOperationsMakeEachKindAndBindTargetAndTag)
{
    OPtr<UValueContainer> container = adoptRef(new UValueContainer);
    RecordingTarget target;
    struct Case {
        UValue* value;
        const char8* className;
    };
    // The row order fixes both the expected tags, 1 to 10, and the indices used below: 6 is the
    // integer value, 7 the integer with a default and 9 the float with a default.
    const Case cases[] = {
        { container->addValue(&target, 1, "a"), "UValue" },
        { container->addStringValue(&target, 2, "b"), "UStringValue" },
        { container->addStringListValue(&target, 3, "c"), "UStringListValue" },
        { container->addBitmapValue(&target, 4, "d"), "UBitmapValue" },
        { container->addValueProxy(&target, 5, "e"), "UValueProxy" },
        { container->addAliasValue(&target, 6, "f"), "UAliasValue" },
        { container->addIntValue(-5, 5, &target, 7, "g"), "UIntValue" },
        { container->addIntDefValue(0, 9, 4, &target, 8, "h"), "UIntDefValue" },
        { container->addFloatValue(0, 2, &target, 9, "i"), "UFloatValue" },
        { container->addFloatDefValue(0, 2, 1, &target, 10, "j"), "UFloatDefValue" },
    };
    int32 tag = 1;
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.className);
        EXPECT_STREQ(entry.value->getClassName(), entry.className);
        EXPECT_EQ(entry.value->getTarget(), &target);
        EXPECT_EQ(entry.value->getTag(), tag++);
    }
    EXPECT_EQ(cases[6].value->getMin(), -5);
    EXPECT_EQ(cases[6].value->getMax(), 5);
    int32 defaultValue = 0;
    // The default is written to the argument, and the result tells whether there is one; here it
    // is the third argument of addIntDefValue, 4.
    EXPECT_TRUE(cases[7].value->getDefault(defaultValue));
    EXPECT_EQ(defaultValue, 4);
    EXPECT_FLOAT_EQ(cases[9].value->getFloatMax(), 2.0f);

    UValue* untargeted = container->addIntValue(0, 3, nullptr, 42, "k");
    // The tag is kept even when there is no target to send it to.
    EXPECT_EQ(untargeted->getTarget(), nullptr);
    EXPECT_EQ(untargeted->getTag(), 42);
    container->removeAllValues();
    // Covers the adding as well as the removal: neither may call the target.
    EXPECT_TRUE(target.calls.empty());
}

TEST(ValueContainer, CommandValuesTargetTheRegisteredCommandOrNothing)
{
    // A manager may already exist in this process, and then it is used as it is. One made here is
    // declared before the container, so it is destroyed after it, and the command outlives the
    // values that target it.
    std::unique_ptr<GCommandManager> own;
    if (!GCommandManager::instance())
        own = std::make_unique<GCommandManager>();
    GCommand* command = GCommandManager::instance()->registerCommand("Edit", "Undo", u"Undo",
        UKeyCode(), nullptr);
    OPtr<UValueContainer> container = adoptRef(new UValueContainer);

    UValue* known = container->addCommandValue("Edit", "Undo", "undo");
    // An unknown command still yields a usable value that can be found by name; it just has no
    // target and tag 0.
    UValue* unknown = container->addCommandValue("Edit", "Nothing", "nothing");
    EXPECT_EQ(known->getTarget(), command);
    EXPECT_EQ(unknown->getTarget(), nullptr);
    EXPECT_EQ(unknown->getTag(), 0);
    EXPECT_EQ(container->findValue("nothing"), unknown);
    EXPECT_STREQ(unknown->getClassName(), "UValue");
}

TEST(ValueContainer, AdoptedValuesAreReleasedOnceWithTheContainer)
{
    OPtr<UIntValue> kept = adoptRef(new UIntValue(0, 9));
    RecordingTarget target;
    {
        OPtr<UValueContainer> container = adoptRef(new UValueContainer);
        // The container takes over one reference to each value it is given. The addRef pays for
        // it, so that the local OPtr keeps its own.
        kept->addRef(); // the container's reference
        EXPECT_EQ(container->addValueObject(kept, &target, 5, "kept"), kept);
        OPtr<UValue> named = adoptRef(new UValue);
        named->addRef();
        container->addNamedValue(named, "named");
        EXPECT_EQ(kept->getTag(), 5);
        EXPECT_EQ(kept->getTarget(), &target);
        EXPECT_EQ(container->findValue("named"), named);
        EXPECT_EQ(named->getTag(), 0);
    }
    // With the container gone one reference should be left, so adding another answers 2. A
    // reference the container failed to drop would make it 3; the release below undoes the probe.
    EXPECT_EQ(kept->addRef(), 2u);
    kept->release();
}

TEST(ValueContainer, ConvenienceOperationsReachValuesByTagAndName)
{
    OPtr<UValueContainer> container = adoptRef(new UValueContainer);
    RecordingTarget target;
    UIntValue* level = container->addIntValue(0, 10, &target, 1, "level");
    UFloatValue* gain = container->addFloatValue(0, 4, &target, 2, "gain");
    UStringValue* title = container->addStringValue(&target, 3, "title");
    UValueProxy* proxy = container->addValueProxy(nullptr, 4, "proxy");
    FController& controller = *container;

    // 20 is clipped to the range's end, 10, and the setter stays silent, as the empty call list
    // shows. performNamedInt below does report.
    setControllerInt(*container, 1, 20);
    EXPECT_EQ(getControllerInt(*container, 1), 10);
    EXPECT_TRUE(target.calls.empty());
    performNamedInt(controller, "level", 3);
    EXPECT_EQ(getNamedInt(controller, "level"), 3);
    EXPECT_EQ(target.calls.size(), 1u);
    // Toggling takes any value other than 0 to 0, here 3, and 0 to 1. Both toggles report, which
    // brings the count from 1 to 3.
    toggleControllerInt(*container, 1);
    EXPECT_EQ(level->getValue(), 0);
    toggleNamedInt(controller, "level");
    EXPECT_EQ(level->getValue(), 1);
    EXPECT_EQ(target.calls.size(), 3u);
    // Half of the range 0..10 is 5. This setter is silent as well; the count is still 3 further
    // down.
    setControllerNormalized(*container, 1, 0.5f);
    EXPECT_EQ(level->getValue(), 5);
    EXPECT_FLOAT_EQ(getControllerNormalized(*container, 1), 0.5f);

    // Floats: a missing tag or an integer value answers -1 by tag, 0 by name.
    setNamedFloat(controller, "gain", 2.5f);
    EXPECT_FLOAT_EQ(getControllerFloat(*container, 2), 2.5f);
    EXPECT_FLOAT_EQ(getNamedFloat(controller, "gain"), 2.5f);
    EXPECT_FLOAT_EQ(getControllerFloat(*container, 1), -1.0f);
    EXPECT_FLOAT_EQ(getControllerFloat(*container, 99), -1.0f);
    EXPECT_FLOAT_EQ(getNamedFloat(controller, "level"), 0.0f);
    EXPECT_FLOAT_EQ(getNamedFloat(controller, "missing"), 0.0f);
    setControllerFloat(*container, 2, 9.0f);
    EXPECT_FLOAT_EQ(gain->getFloat(), 4.0f);

    setControllerString(*container, 3, u"Mix");
    EXPECT_EQ(textOf(*title), u"Mix");
    // A string set on an integer value is ignored: no conversion is tried, and the level keeps its
    // 5.
    setNamedString(controller, "level", u"Nope");
    EXPECT_EQ(level->getValue(), 5);
    EXPECT_EQ(target.calls.size(), 3u);

    // Text input reports, unless asked not to.
    setControllerText(*container, 3, u"Bus");
    EXPECT_EQ(target.calls.size(), 4u);
    setControllerTextNotify(*container, 3, u"Aux", false);
    EXPECT_EQ(target.calls.size(), 4u);
    // Keeping the text input quiet must not cost the value its target.
    EXPECT_EQ(title->getTarget(), &target);
    setNamedText(controller, "title", u"Out");
    String text;
    getNamedText(controller, "title", text);
    EXPECT_STREQ(text.narrowText(), "Out");
    // With no value under the tag the string is left alone, so it still holds the text read
    // before.
    getControllerText(*container, 99, text);
    EXPECT_STREQ(text.narrowText(), "Out");

    setNamedEnabled(controller, "gain", false);
    EXPECT_FALSE(isControllerEnabled(*container, 2));
    setControllerEnabled(*container, 2, true);
    EXPECT_TRUE(isNamedEnabled(controller, "gain"));
    EXPECT_FALSE(isNamedEnabled(controller, "missing"));

    EXPECT_EQ(getControllerProxy(*container, 4), proxy);
    // Tag 1 exists but belongs to an integer value, so the answer is null just as for the missing
    // tag 99.
    EXPECT_EQ(getControllerProxy(*container, 1), nullptr);
    EXPECT_EQ(getControllerProxy(*container, 99), nullptr);
}

TEST(ValueContainer, PreferencesRestoreByKindAndReportLikeAnEdit)
{
    OPtr<UValueContainer> container = adoptRef(new UValueContainer);
    RecordingTarget target;
    UIntValue* level = container->addIntValue(0, 10, &target, 1, "level");
    UFloatDefValue* gain = container->addFloatDefValue(0, 4, 1, &target, 2, "gain");
    UStringValue* title = container->addStringValue(&target, 3, "title");
    OPtr<FDefaults> defaults = adoptRef(new FDefaults("Mixer", 0));
    defaults->setInt("level", 7);
    defaults->setInt("other", 2);
    defaults->setFloat("gain", 2.5);
    defaults->setString("title", u"Main");

    // The last argument is the key to read; null stands for the value's own name, while an empty
    // key is refused.
    EXPECT_TRUE(container->restoreValue("level", *defaults, nullptr));
    EXPECT_EQ(level->getValue(), 7);
    EXPECT_EQ(target.calls.size(), 1u);
    EXPECT_FALSE(container->restoreValue("level", *defaults, ""));
    EXPECT_FALSE(container->restoreValue(nullptr, *defaults, nullptr));
    EXPECT_FALSE(container->restoreValue("missing", *defaults, nullptr));
    EXPECT_FALSE(container->restoreValue("gain", *defaults, "absent"));
    // The four failed restores reported nothing, so the count still stands at the one success.
    EXPECT_EQ(target.calls.size(), 1u);
    EXPECT_TRUE(container->restoreValue("level", *defaults, "other"));
    EXPECT_EQ(level->getValue(), 2);

    EXPECT_TRUE(container->restoreAll(*defaults));
    EXPECT_EQ(level->getValue(), 7);
    EXPECT_FLOAT_EQ(gain->getFloat(), 2.5f);
    EXPECT_EQ(textOf(*title), u"Main");
    // Two single restores and three values from restoreAll make 5 calls. The entry "other" has no
    // value of that name and is passed over.
    EXPECT_EQ(target.calls.size(), 5u);

    title->setString(u"Aux");
    gain->setFloat(0.5f);
    // Stored under another key while the level is 7; the later storeAll writes under the values'
    // own names and leaves this entry alone.
    EXPECT_TRUE(container->storeValue("level", *defaults, "copy"));
    EXPECT_FALSE(container->storeValue("missing", *defaults, nullptr));
    EXPECT_TRUE(container->storeAll(*defaults));
    EXPECT_EQ(defaults->getInt("copy"), 7);
    EXPECT_DOUBLE_EQ(defaults->getFloat("gain"), 0.5);
    EXPECT_EQ(std::u16string(defaults->getString("title")), u"Aux");
}

TEST(ValueContainer, SectionsOfThePoolAreMadeWhenMissing)
{
    OPtr<UValueContainer> container = adoptRef(new UValueContainer);
    UIntValue* level = container->addIntValue(0, 10, nullptr, 1, "level");
    level->setValue(4);
    FDefaultPool& pool = FDefaultPool::global();
    // The pool is global to the process, so the section is removed before and after the test, or
    // leftovers would decide what is restored.
    pool.removeDefaults("ValueContainerTest", 0);

    // A section that is missing counts as success: it is made empty, and the level keeps its 4.
    EXPECT_TRUE(container->restoreFromSection("ValueContainerTest"));
    EXPECT_EQ(level->getValue(), 4);
    FDefaults* section = pool.getDefaults("ValueContainerTest", 0, false);
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->isEmpty());

    EXPECT_TRUE(container->storeToSection("ValueContainerTest"));
    // Moves the value away from what was stored, so that the 4 below can only come from the
    // section.
    level->setValue(0);
    EXPECT_TRUE(container->restoreFromSection("ValueContainerTest"));
    EXPECT_EQ(level->getValue(), 4);
    pool.removeDefaults("ValueContainerTest", 0);
}

TEST(ValueContainer, AttributeTreesHoldEachKindUnderItsName)
{
    OPtr<UValueContainer> stored = adoptRef(new UValueContainer);
    stored->addIntValue(0, 10, nullptr, 1, "level")->setValue(6);
    stored->addFloatValue(0, 4, nullptr, 2, "gain")->setFloat(1.25f);
    stored->addStringValue(nullptr, 3, "title")->setString(u"Bus");
    // A value without a name has no key to be stored under, yet storeAll must still succeed.
    stored->addValue(nullptr, 4, "")->setValue(1);
    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    EXPECT_TRUE(stored->storeAll(*attributes));

    RecordingTarget target;
    OPtr<UValueContainer> restored = adoptRef(new UValueContainer);
    UIntValue* level = restored->addIntValue(0, 10, &target, 1, "level");
    UFloatValue* gain = restored->addFloatValue(0, 4, &target, 2, "gain");
    UStringValue* title = restored->addStringValue(&target, 3, "title");
    UValue* absent = restored->addValue(&target, 4, "absent");
    // Succeeds although the tree has no entry for "absent". That value stays at 0 and does not
    // report, so three calls come from four values.
    EXPECT_TRUE(restored->restoreAll(*attributes));
    EXPECT_EQ(level->getValue(), 6);
    EXPECT_FLOAT_EQ(gain->getFloat(), 1.25f);
    EXPECT_EQ(textOf(*title), u"Bus");
    EXPECT_EQ(absent->getValue(), 0);
    EXPECT_EQ(target.calls.size(), 3u);
}

} // namespace
} // namespace Quillmark
