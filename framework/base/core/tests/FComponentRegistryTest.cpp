#include "base/core/FComponentRegistry.h"
#include "base/core/OPtr.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

// Makes a plain object and counts the calls.
int32 made = 0;

FUnknown* makeObject(FUnknown*, FComponentDescription&)
{
    ++made;
    return static_cast<FObject*>(new CmObject);
}

} // namespace

TEST(FComponentRegistry, FindsComponentsByCategoryNameAndClassId)
{
    FComponentRegistry registry;
    const FUID second(1, 2, 3, 4);
    ASSERT_TRUE(registry.registerComponent("Tools", "beta", 1, makeObject, nullptr));
    ASSERT_TRUE(registry.registerComponent("Filters", "Zeta", 1, makeObject, nullptr));
    ASSERT_TRUE(registry.registerComponent("Tools", "Alpha", 1, makeObject, &second));
    ASSERT_TRUE(registry.registerComponent("Tools", "Gamma", 1, nullptr, nullptr));

    EXPECT_EQ(registry.countComponents("Tools"), 3);
    EXPECT_EQ(registry.countComponents("Filters"), 1);
    EXPECT_EQ(registry.countComponents("None"), 0);
    // Sorted by name, compared exactly: upper-case letters first.
    EXPECT_STREQ(registry.findComponent("Tools", 0)->getName(), "Alpha");
    EXPECT_STREQ(registry.findComponent("Tools", 1)->getName(), "Gamma");
    EXPECT_STREQ(registry.findComponent("Tools", 2)->getName(), "beta");
    EXPECT_EQ(registry.findComponent("Tools", 3), nullptr);
    EXPECT_EQ(registry.findComponentByName("Tools", "ALPHA"), registry.findComponentByCID(second));
    EXPECT_EQ(registry.findComponentByName("Filters", "alpha"), nullptr);

    made = 0;
    OPtr<FUnknown> instance = registry.createInstanceByCID(nullptr, second);
    EXPECT_NE(instance.get(), nullptr);
    EXPECT_EQ(registry.createInstanceByName(nullptr, "Tools", "gamma"), nullptr);
    OPtr<FUnknown> filter = registry.createInstance(nullptr, "Filters", 0);
    EXPECT_NE(filter.get(), nullptr);
    EXPECT_EQ(made, 2);

    EXPECT_TRUE(registry.removeComponent(second));
    EXPECT_EQ(registry.countComponents("Tools"), 2);
}
