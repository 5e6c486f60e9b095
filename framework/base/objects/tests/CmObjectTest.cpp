/*
 * Checks what a plain CmObject does when nothing is overridden: identity, empty persistence, class
 * record, cloning and change messages. Watcher records the messages that reach notify, and the
 * last test sends some from a CmObject and some from senders of other kinds. Objects on the stack
 * are removed as dependents before they go out of scope, since the handler works with them by
 * address.
 */
#include "base/core/tests/TestObjects.h"
#include "base/core/object/ClassFactory.h"
#include "base/core/object/IDependent.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/streams/FMemoryStream.h"
#include "TestStreamContext.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Quillmark;
using Quillmark::Test::countOf;

namespace {

// Records the changes it is told of.
class Watcher : public CmObject {
public:
    void notify(CmObject* changed, int32 message) override { seen.emplace_back(changed, message); }

    // Plain pointers used for comparison; the watcher does not own the objects.
    std::vector<std::pair<CmObject*, int32>> seen;
};

// A host object: it has dependents through the handler but is no FObject of this module.
class HostObject : public FUnknown {
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // Answers for FUnknown alone, so nobody can obtain a CmObject from the host by asking for
        // one.
        if (answerInterface<FUnknown>(iid, this, obj))
            return kResultOk;
        *obj = nullptr;
        return kNoInterface;
    }
    // The host lives on the stack, so references are not counted and release never deletes it.
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
};

TEST(CmObjectTest, IdentityDefaults)
{
    CmObject first;
    CmObject second;
    EXPECT_TRUE(first.isEqual(&first));
    EXPECT_FALSE(first.isEqual(&second));
    EXPECT_EQ(first.compare(&first), 0);
    EXPECT_EQ(first.compare(&second), -second.compare(&first));
    EXPECT_NE(first.compare(&second), 0);
    // The order is that of the addresses, which also makes the result change sign when the
    // operands are swapped.
    EXPECT_EQ(first.compare(&second), &first > &second ? 1 : -1);

    uint32 hash = first.hash(50);
    // The argument is the size of a table: the hash lies between 0 and 49 and stays the same for
    // the same object.
    EXPECT_LT(hash, 50u);
    EXPECT_EQ(first.hash(50), hash);
}

TEST(CmObjectTest, PersistenceDefaults)
{
    CmObject object;
    FMemoryStream stream;
    TestStreamContext context(&stream, 1);
    EXPECT_TRUE(object.writeToStream(context));
    EXPECT_TRUE(object.readFromStream(context));
    EXPECT_EQ(stream.getSize(), 0) << "nothing is written";
}

TEST(CmObjectTest, ClassRecordAndClone)
{
    CmObject object;
    EXPECT_EQ(object.metaClass(), &CmObject::metaClassRecord);
    EXPECT_STREQ(object.getClassName(), "CmObject");
    // The flag true includes the base classes, false compares the object's own class alone.
    EXPECT_TRUE(object.isTypeOf("FObject", true));
    EXPECT_FALSE(object.isTypeOf("FObject", false));

    OPtr<CmObject> clone = adoptRef(object.clone());
    EXPECT_NE(clone.get(), &object);
    // The clone arrives with one reference, which adoptRef takes over without adding another.
    EXPECT_EQ(countOf(clone), 1u);
    EXPECT_STREQ(clone->getClassName(), "CmObject");

    OPtr<FUnknown> created = adoptRef(ClassFactory::instance()->createObject("CmObject"));
    ASSERT_TRUE(created);
    auto* createdObject = static_cast<FObject*>(created.get());
    EXPECT_TRUE(createdObject->isA("CmObject"));
    // The chain of records ends at CmObject, even though isTypeOf above also knows FObject.
    EXPECT_EQ(CmObject::metaClassRecord.baseClass(), nullptr);
}

TEST(CmObjectTest, NotifiedOfChangesThroughTheUpdateHandler)
{
    UpdateHandler* handler = UpdateHandler::instance();
    ASSERT_TRUE(handler);
    CmObject watched;
    Watcher watcher;
    watched.addDependent(&watcher);
    watched.changed(7);
    // Held back until triggerDeferedUpdates runs, so 9 arrives after 7.
    watched.deferUpdate(9);
    handler->triggerDeferedUpdates(nullptr);
    watched.removeDependent(&watcher);
    // Sent after the removal, so 8 must not appear in the list.
    watched.changed(8);
    using Seen = std::vector<std::pair<CmObject*, int32>>;
    EXPECT_EQ(watcher.seen, (Seen { { &watched, 7 }, { &watched, 9 } }));

    HostObject host;
    handler->addDependent(&host, &watcher);
    handler->triggerUpdates(&host, 3);
    handler->removeDependent(&host, &watcher);
    FObject plain;
    plain.addDependent(&watcher);
    plain.changed(5);
    plain.removeDependent(&watcher);
    watcher.update(nullptr, 4);
    // The host, the plain FObject and the null sender each sent a message, yet only the two from
    // the CmObject are recorded.
    EXPECT_EQ(watcher.seen.size(), 2u) << "objects of other kinds are not passed on";
}

} // namespace
