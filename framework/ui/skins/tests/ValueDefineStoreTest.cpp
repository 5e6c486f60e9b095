/*
 * Checks the store that turns a skin's value definitions into live values. define() is called on
 * each build of a view and must find an existing entry again instead of adding another. A local
 * definition belongs to a name and a controller together and goes when that controller goes; a
 * global or unscoped one belongs to its name alone. The tests pass in temporary definition
 * elements, so the store can't rely on them after define() returns.
 */
#include "ui/skins/holder/ValueDefineStore.h"

#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/skins/elements/structure/UIValueDefineElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/controller/FController.h"
#include "ui/views/controls/UScrollValue.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quillmark;

namespace {

// The defaults give the range 0 to 0 and the setting 0. The element dies at the end of the
// statement that passes it on, so callers dereference it directly in the call.
std::unique_ptr<UIValueDefineElement> definition(const char8* name, int32 type, int32 scope, int32 min = 0, int32 max = 0, int32 setting = 0)
{
    auto element = std::make_unique<UIValueDefineElement>();
    element->setName(String(name));
    element->type = type;
    element->scope = scope;
    element->min = min;
    element->max = max;
    element->setting = setting;
    return element;
}

constexpr int32 kInt = UIValueDefineElement::kTypeInt;
constexpr int32 kLocal = UIValueDefineElement::kScopeLocal;
constexpr int32 kGlobal = UIValueDefineElement::kScopeGlobal;

// Gives the store the interface pointer it tells controllers apart by.
IController* faceOf(FController& controller) { return &controller; }

} // namespace

TEST(ValueDefineStore, EachControllerGetsItsOwnLocalValueAndABuildAgainFindsIt)
{
    ValueDefineStore store;
    OPtr<FController> first = adoptRef(new FController);
    OPtr<FController> second = adoptRef(new FController);
    store.define(*definition("mode", kInt, kLocal, 0, 3, 1), faceOf(*first));
    store.define(*definition("mode", kInt, kLocal, 0, 3, 1), faceOf(*second));
    UValue* firstMode = store.find("mode", faceOf(*first));
    UValue* secondMode = store.find("mode", faceOf(*second));
    ASSERT_TRUE(firstMode && secondMode);
    EXPECT_NE(firstMode, secondMode);
    EXPECT_EQ(store.find("mode", nullptr), nullptr) << "a local value is nobody else's";
    EXPECT_EQ(store.find("Mode", faceOf(*first)), nullptr) << "names compare case-sensitively";

    // The value is moved off its setting of 1 first, so a second define() that reset or replaced
    // it would show: it must stay 3 in the same object, while the other controller's value stays
    // 1.
    firstMode->setValue(3);
    store.define(*definition("mode", kInt, kLocal, 0, 3, 1), faceOf(*first));
    EXPECT_EQ(store.find("mode", faceOf(*first)), firstMode);
    EXPECT_EQ(firstMode->getValue(), 3);
    EXPECT_EQ(secondMode->getValue(), 1);
    EXPECT_EQ(store.countEntries(), 2);
}

TEST(ValueDefineStore, AGlobalDefinitionIsOneValueFoundWithAnyController)
{
    ValueDefineStore store;
    OPtr<FController> controller = adoptRef(new FController);
    // Each round uses a new controller that is gone at the end of the round, yet 100 rounds leave
    // two entries: neither global nor unscoped definitions are tied to a controller.
    for (int32 build = 0; build < 100; ++build) {
        OPtr<FController> dialog = adoptRef(new FController);
        store.define(*definition("shared", kInt, kGlobal, 0, 10), faceOf(*dialog));
        store.define(*definition("unscoped", kInt, UIValueDefineElement::kScopeNone, 0, 10), faceOf(*dialog));
    }
    EXPECT_EQ(store.countEntries(), 2);
    EXPECT_TRUE(store.find("shared", faceOf(*controller)));
    EXPECT_EQ(store.find("shared", faceOf(*controller)), store.find("shared", nullptr));
    EXPECT_TRUE(store.findEntry("unscoped", nullptr));
}

TEST(ValueDefineStore, ALocalEntryGoesWithItsController)
{
    ValueDefineStore store;
    OPtr<FController> kept = adoptRef(new FController);
    {
        OPtr<FController> dialog = adoptRef(new FController);
        store.define(*definition("mode", kInt, kLocal), faceOf(*dialog));
        store.define(*definition("page", kInt, kLocal), faceOf(*dialog));
        store.define(*definition("mode", kInt, kLocal), faceOf(*kept));
        EXPECT_EQ(store.countEntries(), 3);
    }
    // Leaving the block releases the dialog, and its two entries go with it. That works because
    // the store does not keep the controller alive itself. The entry named "mode" of the other
    // controller stays.
    EXPECT_EQ(store.countEntries(), 1);
    EXPECT_TRUE(store.find("mode", faceOf(*kept)));
}

TEST(ValueDefineStore, TypesRangesAndSubstitutedNames)
{
    ValueDefineStore store;
    store.define(*definition("flag", UIValueDefineElement::kTypeBool, kGlobal, 0, 0, 1), nullptr);
    store.define(*definition("plain", kInt, kGlobal), nullptr);
    store.define(*definition("scroll", UIValueDefineElement::kTypeScroll, kGlobal, 0, 50, 20), nullptr);
    store.define(*definition("none", UIValueDefineElement::kTypeNone, kGlobal), nullptr);

    ASSERT_TRUE(store.find("flag", nullptr));
    EXPECT_EQ(store.find("flag", nullptr)->getValue(), 1);
    // The cast gives null both for a missing value and for one of another type, so the assertion
    // below covers both.
    auto* plain = dynamic_cast<UIntValue*>(store.find("plain", nullptr));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getMin(), 0);
    EXPECT_EQ(plain->getMax(), 0);
    EXPECT_EQ(plain->getValue(), 0);
    auto* scroll = dynamic_cast<UScrollValue*>(store.find("scroll", nullptr));
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->getValue(), 20);
    // A definition without a type still gets an entry, but that entry has no value.
    ASSERT_TRUE(store.findEntry("none", nullptr));
    EXPECT_EQ(store.find("none", nullptr), nullptr);

    UIWizard holder;
    UIWizard::setCurrent(&holder);
    {
        // While this scope lives, "[ch]" in a name stands for "7", so the entry is stored as
        // "gain7" and is found by that name after the scope has ended. The block ends the scope
        // before the current holder is unset.
        UIWizard::VariableScope channel(&holder, "[ch]", u"7");
        store.define(*definition("gain[ch]", kInt, kGlobal), nullptr);
    }
    UIWizard::setCurrent(nullptr);
    EXPECT_TRUE(store.find("gain7", nullptr));
}
