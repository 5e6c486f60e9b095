#include "base/core/tests/TestObjects.h"

#include "base/core/object/ClassFactory.h"
#include "base/modules/components/FComponentRegistry.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmDelegatingUnknown.h"
#include "base/objects/text/CmString.h"
#include "base/preferences/FDefaultPool.h"

#include "base/runtime/valueobjects/UStringListValue.h"

#include <gtest/gtest.h>

using namespace Quillmark;
using Quillmark::Test::AnsweringObject;
using Quillmark::Test::TrackedObject;

namespace {

// Makes a plain object and counts the calls.
int32 made = 0;

FUnknown* makeObject(FUnknown*, FComponentDescription&)
{
    ++made;
    return static_cast<FObject*>(new CmObject);
}

// Deletions of the objects makeTracked made.
int deletions = 0;

FUnknown* makeTracked(FUnknown*, FComponentDescription&)
{
    return new TrackedObject(&deletions);
}

FUnknown* makeTrackedFromUserData(void* userData, FUnknown*, FComponentDescription*)
{
    return new TrackedObject(static_cast<int*>(userData));
}

// The interface for which a wrapper is registered.
constexpr FUID kWrappedInterface { 0xA0A0A0A0, 0xB0B0B0B0, 0xC0C0C0C0, 0xD0D0D0D0 };

// Wraps an object into a second holder, and remembers what it was given.
FUnknown* wrappedObject = nullptr;

FUnknown* holdAgain(FUnknown* object, FComponentDescription*, FUnknown*)
{
    wrappedObject = queryInterfaceOf<FUnknown>(object);
    wrappedObject->release();
    return static_cast<FObject*>(new CmDelegatingUnknown(object));
}

const char8* nameOf(FComponentDescription* description)
{
    return description ? description->name().narrowText() : "";
}

} // namespace

TEST(FComponentRegistry, FindsComponentsByCategoryNameAndClassId)
{
    FComponentRegistry registry;
    const FUID second(1, 2, 3, 4);
    ASSERT_TRUE(registry.registerComponent("Tools", "beta", 1, makeObject, nullptr));
    ASSERT_TRUE(registry.registerComponent("Filters", "Zeta", 1, makeObject, nullptr));
    ASSERT_TRUE(registry.registerComponent("Tools", "Alpha", 7, makeObject, &second));
    ASSERT_TRUE(registry.registerComponent("Tools", "Gamma", 1, nullptr, nullptr));

    EXPECT_EQ(registry.countComponents("Tools"), 3);
    EXPECT_EQ(registry.countComponents("Filters"), 1);
    EXPECT_EQ(registry.countComponents("None"), 0);
    OPtr<UStringListValue> names = adoptRef(registry.buildNameList("Tools"));
    ASSERT_TRUE(names);
    ASSERT_EQ(names->countStrings(), 3);
    EXPECT_EQ(std::u16string(names->getString(0)), u"Alpha");
    EXPECT_EQ(std::u16string(names->getString(2)), u"beta");
    EXPECT_EQ(registry.buildNameList("None"), nullptr);
    // Sorted by name, compared exactly: upper-case letters first.
    EXPECT_STREQ(registry.getComponentName("Tools", 0), "Alpha");
    EXPECT_STREQ(registry.getComponentName("Tools", 1), "Gamma");
    EXPECT_STREQ(registry.getComponentName("Tools", 2), "beta");
    EXPECT_EQ(registry.getComponentName("Tools", 3), nullptr);
    EXPECT_EQ(registry.findComponent("tools", 0), nullptr);
    EXPECT_EQ(registry.findComponentByName("Tools", "ALPHA"), registry.findComponentByCID(second));
    EXPECT_EQ(registry.findComponentByName("Filters", "alpha"), nullptr);
    EXPECT_STREQ(registry.getComponentNameByCID(second), "Alpha");
    EXPECT_EQ(registry.getCardinality("Tools", 0), 7);
    EXPECT_EQ(registry.getCardinality("Tools", 9), 1);

    FComponentDescription* gamma = registry.findComponent("Tools", 1);
    int32 id = gamma->getUniqueID();
    EXPECT_EQ(gamma->getUniqueID(), id);
    EXPECT_EQ(registry.findComponent("Tools", 2)->getUniqueID(), id + 1);
    EXPECT_EQ(registry.findComponentByID("Tools", id), gamma);
    EXPECT_EQ(registry.findComponentByID("Filters", id), nullptr);

    made = 0;
    OPtr<FUnknown> instance = adoptRef(registry.createInstanceByCID(nullptr, second));
    EXPECT_NE(instance.get(), nullptr);
    EXPECT_EQ(registry.createInstanceByName(nullptr, "Tools", "gamma"), nullptr);
    OPtr<FUnknown> filter = adoptRef(registry.createInstance(nullptr, "Filters", 0));
    EXPECT_NE(filter.get(), nullptr);
    EXPECT_EQ(made, 2);

    EXPECT_TRUE(registry.removeComponent(second));
    EXPECT_FALSE(registry.removeComponent(second));
    EXPECT_EQ(registry.countComponents("Tools"), 2);
    registry.unloadAll();
    EXPECT_EQ(registry.countComponents("Filters"), 0);
}

TEST(FComponentRegistry, TakesAvailabilityFromThePreferencesAndStoresIt)
{
    FDefaultPool& pool = FDefaultPool::global();
    FDefaults* section = pool.getDefaults("Components\\Category Mixers\\Available", 0, true);
    ASSERT_NE(section, nullptr);
    section->setInt("Off", 0);

    FComponentRegistry registry;
    registry.registerComponent("Mixers", "Off", 1, makeObject, nullptr);
    registry.registerComponent("Mixers", "On", 1, makeObject, nullptr);
    EXPECT_FALSE(registry.findComponent("Mixers", 0)->isAvailable());
    EXPECT_TRUE(registry.findComponent("Mixers", 1)->isAvailable());

    registry.findComponent("Mixers", 1)->setAvailable(false);
    registry.saveAvailability("Mixers");
    int32 stored = 1;
    EXPECT_TRUE(section->queryInt("On", stored));
    EXPECT_EQ(stored, 0);

    // Making an instance switches a component on again.
    OPtr<FUnknown> instance = adoptRef(registry.createInstance(nullptr, "Mixers", 0));
    EXPECT_TRUE(registry.findComponent("Mixers", 0)->isAvailable());
    pool.removeDefaults("Components\\Category Mixers\\Available", 0);
}

TEST(FComponentRegistry, CreatesTypedInstancesAndComponentsForObjects)
{
    FComponentRegistry registry;
    registry.registerComponent("Views", "CmObject", 1, makeTracked, nullptr);
    registry.registerComponent("Views", "CmString", 1, makeObject, nullptr);
    registry.registerComponent("Views", "FObject", 1, makeObject, nullptr);

    // The object's own class first, then its nearest base class in list order.
    CmString text;
    CmObject plain;
    FObject bare;
    EXPECT_STREQ(nameOf(registry.findComponentForObject(text, "Views")), "CmString");
    EXPECT_STREQ(nameOf(registry.findComponentForObject(plain, "Views")), "CmObject");
    EXPECT_STREQ(nameOf(registry.findComponentForObject(bare, "Views")), "FObject");
    EXPECT_EQ(registry.findComponentForObject(bare, "Other"), nullptr);

    // An instance of another class is released before null is answered.
    deletions = 0;
    EXPECT_EQ(registry.createTypedInstance("CmObject", nullptr, "Views", 0), nullptr);
    EXPECT_EQ(deletions, 1);
    OPtr<FUnknown> typed = adoptRef(registry.createTypedInstanceByName("FObject", nullptr, "Views", "cmobject"));
    EXPECT_NE(typed.get(), nullptr);
    OPtr<FUnknown> forObject = adoptRef(registry.createInstanceForObject(text, "Views"));
    EXPECT_NE(forObject.get(), nullptr);
}

TEST(FComponentRegistry, CompiledInComponentsHandOutHeldOrRawObjects)
{
    FComponentRegistry registry;
    int compiledDeletions = 0;
    const FUID cid(9, 8, 7, 6);
    ASSERT_TRUE(registry.registerCompiledInComponent(1, "Tools", "Compiled", cid,
        makeTrackedFromUserData, &compiledDeletions));
    // A compiled-in class lives in the running program: its file is the program's.
    String fileName;
    registry.findComponentByCID(cid)->getFileName(fileName);
    EXPECT_EQ(fileName, "framework_base_modules_tests");

    // A holder answers for the callback's object.
    OPtr<FUnknown> held = adoptRef(registry.createInstanceByCID(nullptr, cid));
    ASSERT_NE(held.get(), nullptr);
    OPtr<FUnknown> inner = adoptRef(queryInterfaceOf<FUnknown>(held));
    EXPECT_NE(inner.get(), held.get());
    EXPECT_EQ(Quillmark::Test::countOf(held), 1u);
    inner = nullptr;
    held = nullptr;
    EXPECT_EQ(compiledDeletions, 1);

    OPtr<FUnknown> wrapped = adoptRef(registry.getInterfaceByCID(cid, true));
    EXPECT_EQ(Quillmark::Test::countOf(wrapped), 1u);
    wrapped = nullptr;
    OPtr<FUnknown> raw = adoptRef(registry.getInterfaceByCID(cid, false));
    OPtr<FUnknown> rawInner = adoptRef(queryInterfaceOf<FUnknown>(raw));
    EXPECT_EQ(rawInner.get(), raw.get());
    rawInner = nullptr;
    raw = nullptr;
    EXPECT_EQ(compiledDeletions, 3);
}

TEST(FComponentRegistry, AnswersThroughItsInterface)
{
    FComponentRegistry& registry = FComponentRegistry::instance();
    OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject(IComponentRegistry::iid));
    ASSERT_EQ(made.get(), static_cast<IComponentRegistry*>(&registry));
    auto* face = static_cast<IComponentRegistry*>(made.get());
    OPtr<IComponentRegistry> queried = adoptRef(queryInterfaceOf<IComponentRegistry>(static_cast<IComponentRegistry*>(&registry)));
    EXPECT_EQ(queried.get(), face);

    const FUID cid(0x11111111, 0x22222222, 0x33333333, 0x44444444);
    registry.registerComponent("Interface Test", "Maker", 1, makeTracked, &cid);
    EXPECT_EQ(face->countComponents("Interface Test"), 1);
    EXPECT_STREQ(face->getComponentName("Interface Test", 0), "Maker");

    char8 digits[33];
    cid.toString(digits);
    deletions = 0;
    FUnknown* byId = face->createComponent("UID", digits, nullptr);
    ASSERT_NE(byId, nullptr);
    // Untracked objects are released exactly once.
    EXPECT_EQ(face->releaseComponent(byId), kResultOk);
    EXPECT_EQ(deletions, 1);
    FUnknown* byName = face->createComponent("Interface Test", "maker", nullptr);
    ASSERT_NE(byName, nullptr);
    face->releaseComponent(byName);
    EXPECT_EQ(deletions, 2);

    for (const char8* text : { "1111111122222222333333334444444", "111111112222222233333333444444440", "" })
        EXPECT_EQ(face->createComponent("UID", text, nullptr), nullptr) << text;
    EXPECT_EQ(face->createComponent("uid", digits, nullptr), nullptr);
    EXPECT_TRUE(registry.removeComponent(cid));
}

TEST(FComponentRegistry, WrapsObjectsThatAnswerARegisteredInterface)
{
    FComponentRegistry& registry = FComponentRegistry::instance();
    registry.registerPluginWrapper(kWrappedInterface, holdAgain);
    OPtr<AnsweringObject> answering = adoptRef(new AnsweringObject(kWrappedInterface));
    OPtr<FObject> other = adoptRef(new FObject);

    EXPECT_EQ(registry.wrapObject(other), nullptr);
    OPtr<FUnknown> wrapped = adoptRef(registry.wrapObject(answering));
    ASSERT_NE(wrapped.get(), nullptr);
    EXPECT_EQ(wrappedObject, static_cast<FUnknown*>(answering.get()));
    EXPECT_EQ(Quillmark::Test::countOf(answering), 2u);
    wrapped = nullptr;
    EXPECT_EQ(Quillmark::Test::countOf(answering), 1u);
}
