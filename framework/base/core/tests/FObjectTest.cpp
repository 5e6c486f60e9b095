#include "TestObjects.h"
#include "base/core/object/FObject.h"
#include "base/core/runtime/IUpdateHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::Test;

namespace {

// Passes itself to a short-lived holder while it is being deleted.
class SelfReferencingObject : public TrackedObject {
public:
    using TrackedObject::TrackedObject;
    ~SelfReferencingObject() override
    {
        addRef();
        release();
    }
};

class TestBase : public FObject {
    QM_CLASS(TestBase, FObject)
};

class TestDerived : public TestBase {
    QM_CLASS(TestDerived, TestBase)
};

// A class that keeps the names of FObject.
class UnnamedObject : public FObject { };

class ITestFace : public FUnknown {
public:
    static constexpr FUID iid { 0x6A1F0C2E, 0x93B44D71, 0xA5E2C0D3, 0x1B7F4E59 };
    virtual int32 answer() = 0;

protected:
    ~ITestFace() = default;
};

class FacedObject : public FObject, public ITestFace {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<ITestFace>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 answer() override { return 42; }
};

class UpdateDoneRecorder : public FObject {
public:
    void updateDone(int32 message) override { messages.push_back(message); }
    std::vector<int32> messages;
};

// Records what FObject forwards to the module's update handler.
class RecordingHandler : public FObject, public IUpdateHandler {
    QM_REFCOUNT_METHODS(FObject)
public:
    struct Call {
        std::string operation;
        FUnknown* object;
        IDependent* dependent;
        int32 message;
        bool operator==(const Call&) const = default;
    };

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IUpdateHandler>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult addDependent(FUnknown* object, IDependent* dependent) override
    {
        return record({ "addDependent", object, dependent, 0 });
    }
    tresult removeDependent(FUnknown* object, IDependent* dependent) override
    {
        return record({ "removeDependent", object, dependent, 0 });
    }
    tresult triggerUpdates(FUnknown* object, int32 message) override
    {
        return record({ "triggerUpdates", object, nullptr, message });
    }
    tresult deferUpdates(FUnknown* object, int32 message) override
    {
        return record({ "deferUpdates", object, nullptr, message });
    }

    std::vector<Call> calls;

private:
    tresult record(Call call)
    {
        calls.push_back(call);
        return kResultOk;
    }
};

class InstalledHandler : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(installUpdateHandler(&handler)); }
    void TearDown() override { removeUpdateHandler(&handler); }

    RecordingHandler handler;
};

} // namespace

TEST(FObject, LastReleaseDeletesOnce)
{
    int deletions = 0;
    auto* object = new TrackedObject(&deletions);
    EXPECT_EQ(object->addRef(), 2u);
    EXPECT_EQ(object->release(), 1u);
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(object->release(), 0u);
    EXPECT_EQ(deletions, 1);
}

TEST(FObject, ReferenceTakenInDestructorDoesNotDeleteAgain)
{
    int deletions = 0;
    auto* object = new SelfReferencingObject(&deletions);
    EXPECT_EQ(object->release(), 0u);
    EXPECT_EQ(deletions, 1);
}

TEST(FObject, ConcurrentReferencesDeleteOnce)
{
    int deletions = 0;
    auto* object = new TrackedObject(&deletions);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([object] {
            for (int i = 0; i < 10000; ++i) {
                object->addRef();
                object->release();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(object->release(), 0u);
    EXPECT_EQ(deletions, 1);
}

TEST(FObject, CopyStartsWithItsOwnCount)
{
    FObject* original = new FObject;
    original->addRef();
    FObject* copy = new FObject(*original);
    EXPECT_EQ(countOf(copy), 1u);
    EXPECT_EQ(copy->release(), 0u);
    original->release();
    EXPECT_EQ(original->release(), 0u);
}

TEST(FObject, QueryInterfaceAnswersItsThreeIds)
{
    FObject* object = new FObject;
    struct Case {
        const FUID* iid;
        void* expected;
    };
    const Case cases[] = {
        { &FUnknown::iid, static_cast<FUnknown*>(object) },
        { &IDependent::iid, static_cast<IDependent*>(object) },
        { &FObject::iid, object },
    };
    for (const Case& c : cases) {
        void* out = nullptr;
        EXPECT_EQ(object->queryInterface(*c.iid, &out), kResultOk);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(countOf(object), 2u);
        object->release();
    }
    EXPECT_TRUE(FObject::iid.isValid());
    EXPECT_NE(FObject::iid, FUnknown::iid);
    object->release();
}

TEST(FObject, QueryInterfaceRefusesOtherIds)
{
    FObject* object = new FObject;
    void* out = object;
    EXPECT_EQ(object->queryInterface(ITestFace::iid, &out), kNoInterface);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(object->queryInterface(FUnknown::iid, nullptr), kInvalidArgument);
    EXPECT_EQ(countOf(object), 1u);
    object->release();
}

TEST(FObject, AddedInterfaceSharesTheCount)
{
    FacedObject* object = new FacedObject;
    void* out = nullptr;
    ASSERT_EQ(object->queryInterface(ITestFace::iid, &out), kResultOk);
    auto* face = static_cast<ITestFace*>(out);
    EXPECT_EQ(face, static_cast<ITestFace*>(object));
    EXPECT_EQ(face->answer(), 42);
    EXPECT_EQ(countOf(static_cast<FObject*>(object)), 2u);

    void* identity = nullptr;
    ASSERT_EQ(face->queryInterface(FUnknown::iid, &identity), kResultOk);
    EXPECT_EQ(identity, static_cast<FUnknown*>(static_cast<FObject*>(object)));
    static_cast<FUnknown*>(identity)->release();

    EXPECT_EQ(face->release(), 1u);
    EXPECT_EQ(face->release(), 0u);
}

TEST(FObject, ClassNamesAndTypeTests)
{
    struct Case {
        const char8* name;
        bool askBaseClass;
        bool expected;
    };
    const Case derivedCases[] = {
        { "TestDerived", false, true },
        { "TestDerived", true, true },
        { "TestBase", false, false },
        { "TestBase", true, true },
        { "FObject", false, false },
        { "FObject", true, true },
        { "testderived", true, false },
        { "TestDerive", true, false },
        { nullptr, true, false },
        { nullptr, false, false },
    };
    TestDerived derived;
    EXPECT_STREQ(derived.getClassName(), "TestDerived");
    for (const Case& c : derivedCases)
        EXPECT_EQ(derived.isTypeOf(c.name, c.askBaseClass), c.expected)
            << (c.name ? c.name : "null") << " " << c.askBaseClass;
    EXPECT_TRUE(derived.isA("TestDerived"));
    EXPECT_FALSE(derived.isA("FObject"));

    FObject plain;
    UnnamedObject unnamed;
    for (const FObject* object : { static_cast<const FObject*>(&plain), static_cast<const FObject*>(&unnamed) }) {
        EXPECT_STREQ(object->getClassName(), "FObject");
        EXPECT_TRUE(object->isA("FObject"));
        EXPECT_FALSE(object->isTypeOf(nullptr, true));
        EXPECT_FALSE(object->isTypeOf("TestBase", true));
    }
}

TEST(FObject, ChangesWithoutHandlerCallUpdateDoneOnce)
{
    ASSERT_EQ(getUpdateHandler(), nullptr);
    UpdateDoneRecorder object;
    object.changed(7);
    EXPECT_EQ(object.messages, std::vector<int32> { 7 });
    object.deferUpdate(5);
    EXPECT_EQ(object.messages, (std::vector<int32> { 7, 5 }));

    object.addDependent(&object);
    object.removeDependent(&object);
}

TEST_F(InstalledHandler, ObjectForwardsToTheHandler)
{
    UpdateDoneRecorder object;
    FUnknown* identity = &object;
    IDependent* dependent = &object;
    object.addDependent(dependent);
    object.changed(7);
    object.deferUpdate(9);
    object.removeDependent(dependent);

    using Call = RecordingHandler::Call;
    const std::vector<Call> expected = {
        { "addDependent", identity, dependent, 0 },
        { "triggerUpdates", identity, nullptr, 7 },
        { "deferUpdates", identity, nullptr, 9 },
        { "removeDependent", identity, dependent, 0 },
    };
    EXPECT_EQ(handler.calls, expected);
    EXPECT_TRUE(object.messages.empty());
}

TEST_F(InstalledHandler, OnlyOneHandlerIsInstalled)
{
    RecordingHandler other;
    EXPECT_FALSE(installUpdateHandler(&other));
    removeUpdateHandler(&other);
    EXPECT_EQ(getUpdateHandler(), static_cast<IUpdateHandler*>(&handler));
    removeUpdateHandler(&handler);
    EXPECT_EQ(getUpdateHandler(), nullptr);
}
