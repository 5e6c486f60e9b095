#pragma once

#include "base/objects/containers/CmContainer.h"
#include "base/objects/object/CmObjectFilter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// Helpers shared by the container tests.
namespace Quillmark::Test {

// An item with a value, equal to and ordered by items of the same value; tag tells apart
// items of one value. Counts the items alive.
class TestItem : public CmObject {
    QM_CMOBJECT_CLASS(TestItem, CmObject)
public:
    TestItem()
        : TestItem(0)
    {
    }
    explicit TestItem(int32 value, int32 tag = 0);
    TestItem(const TestItem& other);
    ~TestItem() override;

    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    [[nodiscard]] CmObject* clone() const override;
    bool writeToStream(CmStreamContext& context) override;
    bool readFromStream(CmStreamContext& context) override;

    static int32 alive() { return s_alive.load(); }

    int32 value;
    int32 tag;

private:
    static std::atomic<int32> s_alive;
};

// The values of the container's items in iteration order.
std::vector<int32> valuesOf(const CmContainer& container);
// The tags of the container's items in iteration order.
std::vector<int32> tagsOf(const CmContainer& container);

// A container class that holds any items, made empty by make.
struct ContainerKind {
    const char* name;
    CmContainer* (*make)();
};

// Every container class that holds any items.
const std::vector<ContainerKind>& containerKinds();
std::string kindName(const testing::TestParamInfo<ContainerKind>& info);

// A test run for each container kind; checks that no item outlives it.
class ContainerKindTest : public testing::TestWithParam<ContainerKind> {
protected:
    void TearDown() override { EXPECT_EQ(TestItem::alive(), m_aliveBefore); }

    // A container of the kind in mode holding items of the given values, each with only
    // the container's reference (none in mode kNotOwned: the test then releases them).
    OPtr<CmContainer> filled(std::initializer_list<int32> values, int16 mode);

    int32 m_aliveBefore = TestItem::alive();
};

// A filter over the values of TestItems.
class ValueFilter : public CmObjectFilter {
public:
    explicit ValueFilter(std::function<bool(int32)> test)
        : m_test(std::move(test))
    {
    }
    bool matches(CmObject* item) override { return m_test(static_cast<TestItem*>(item)->value); }

private:
    std::function<bool(int32)> m_test;
};

} // namespace Quillmark::Test
