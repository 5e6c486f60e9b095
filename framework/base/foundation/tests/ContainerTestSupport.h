#pragma once

#include "base/foundation/CmContainer.h"
#include "base/foundation/CmStreamContext.h"

#include <atomic>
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

// Writes and reads whole object records: a null record, a reference to an object met
// earlier in this context, or the class name followed by the object's own stream form.
// Objects are read back through the class registry.
class RecordStreamContext : public CmStreamContext {
public:
    using CmStreamContext::CmStreamContext;

    [[nodiscard]] CmObject* readObject(const char8* baseClass, bool flag = true) override;
    bool writeObject(CmObject* object, bool share = true) override;

private:
    std::vector<CmObject*> m_objects;
};

} // namespace Quillmark::Test
