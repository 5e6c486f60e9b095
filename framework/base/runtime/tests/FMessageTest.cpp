/*
 * Checks a named message with typed attributes: setting and reading them, reaching the message
 * through its interface ids, cloning it and passing it through a stream. The stream tests write
 * into a memory stream and read back into another message, in some cases after changing bytes in
 * between. They rely on the written layout, in which the name is followed by the attribute count
 * and then the entries.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/text/CmString.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/runtime/messages/FMessage.h"
#include "base/objects/tests/RecordStreamContext.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

bool writeMessage(FMessage& message, FMemoryStream& stream)
{
    // The second argument sets the direction: 1 to write, and 0 in the reading helper.
    RecordStreamContext context(&stream, 1);
    return message.writeToStream(context);
}

bool readMessage(FMessage& message, FMemoryStream& stream)
{
    // Writing leaves the stream at its end, so reading has to go back to the start first.
    stream.rewind();
    RecordStreamContext context(&stream, 0);
    return message.readFromStream(context);
}

// The attribute count written after the name "Msg" (count field 4 bytes, 4 characters).
int32 writtenCount(FMemoryStream& stream)
{
    // The count is stored low byte first. The fixed offset of 8 holds only for names as long as
    // "Msg".
    const uint8* data = stream.getData();
    return data[8] | data[9] << 8 | data[10] << 16 | data[11] << 24;
}

} // namespace

TEST(FMessage, AttributesAreMadeOnFirstSetAndReplacedByName)
{
    OPtr<FMessage> message = adoptRef(new FMessage("Timer"));
    EXPECT_EQ(message->attributes(), nullptr);
    EXPECT_EQ(message->getInt("Mode"), 0);
    EXPECT_FALSE(message->hasAttribute("Mode"));
    int64 out = 5;
    // Given a place for the value, getInt() returns a status, 1 for a missing attribute, and still
    // overwrites the 5 with 0.
    EXPECT_EQ(message->getInt("Mode", &out), 1);
    EXPECT_EQ(out, 0);

    EXPECT_EQ(message->setInt("Mode", 3), 0);
    // Setting the same name again replaces the value together with its type, so the count stays 1.
    // The text "7" is then read as the number 7.
    EXPECT_EQ(message->setString8("Mode", "7"), 0);
    ASSERT_NE(message->attributes(), nullptr);
    EXPECT_EQ(message->attributes()->count(), 1);
    EXPECT_EQ(message->getInt("Mode"), 7);

    EXPECT_TRUE(message->isMessage("Timer"));
    EXPECT_FALSE(message->isMessage("timer"));
    // Setting a null object succeeds but adds no entry.
    EXPECT_TRUE(message->setObject("Absent", nullptr, false));
    EXPECT_EQ(message->attributes()->count(), 1);
    EXPECT_TRUE(message->removeAttribute("Mode"));
    EXPECT_FALSE(message->removeAttribute("Mode"));
}

TEST(FMessage, AnswersBothMessageIdsWithItsInterface)
{
    OPtr<FMessage> message = adoptRef(new FMessage("Idle"));
    for (const FUID& iid : { IMessage::iid, IMessage::iid2 }) {
        IMessage* face = nullptr;
        ASSERT_EQ(message->queryInterface(iid, reinterpret_cast<void**>(&face)), kResultOk);
        EXPECT_STREQ(face->getName(), "Idle");
        face->release();
        // Both ids also work for creation. The cast below relies on the factory returning a
        // pointer to the very interface asked for, and a message made this way has an empty name,
        // not a null one.
        OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject(iid));
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(static_cast<IMessage*>(made.get())->getName(), "");
    }
}

TEST(FMessage, RoundTripsThroughItsStreamFormWithoutPointers)
{
    OPtr<FMessage> message = adoptRef(new FMessage("Msg"));
    int marker = 0;
    // An address has no meaning outside the process, so pointers are skipped and the count covers
    // four of the five attributes.
    message->setPointer("Ptr", &marker);
    message->setInt("Duration", -12);
    message->setFloat("Scale", 1.5);
    message->setString8("Text", "hello");
    message->setWideString("Wide", u"w\u00e9");
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    ASSERT_TRUE(writeMessage(*message, *stream));
    EXPECT_EQ(writtenCount(*stream), 4);

    OPtr<FMessage> copy = adoptRef(new FMessage);
    // Reading a message that has attributes replaces those held before, so this one must be gone.
    copy->setInt("Stale", 1);
    ASSERT_TRUE(readMessage(*copy, *stream));
    EXPECT_TRUE(copy->isMessage("Msg"));
    EXPECT_FALSE(copy->hasAttribute("Stale"));
    EXPECT_FALSE(copy->hasAttribute("Ptr"));
    EXPECT_EQ(copy->getInt("Duration"), -12);
    EXPECT_EQ(copy->getFloat("Scale"), 1.5);
    EXPECT_STREQ(copy->getString8("Text"), "hello");
    EXPECT_EQ(std::u16string(copy->getWideString("Wide")), u"w\u00e9");
}

TEST(FMessage, ReadingNoAttributesKeepsTheEarlierOnes)
{
    OPtr<FMessage> empty = adoptRef(new FMessage("Empty"));
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    ASSERT_TRUE(writeMessage(*empty, *stream));
    OPtr<FMessage> message = adoptRef(new FMessage);
    message->setInt("Kept", 2);
    // With a count of 0 the name is replaced, but the earlier attributes stay. A message reused
    // for reading can therefore carry old entries.
    ASSERT_TRUE(readMessage(*message, *stream));
    EXPECT_TRUE(message->isMessage("Empty"));
    EXPECT_EQ(message->getInt("Kept"), 2);
}

// A count beyond the entries the stream holds fails the read at the stream's end, at once
// however large, and keeps the entries read.
TEST(FMessage, ACountBeyondTheStreamFailsAtItsEnd)
{
    OPtr<FMessage> message = adoptRef(new FMessage("Msg"));
    message->setInt("Duration", -12);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    ASSERT_TRUE(writeMessage(*message, *stream));
    for (int32 count : { 2, 0x7FFFFFFF }) {
        uint8* data = stream->getData();
        // Patches the count in place, low byte first. The stream holds one entry, so 2 is the
        // smallest count that is too large and 0x7FFFFFFF the largest an int32 can hold.
        for (int shift = 0; shift < 4; ++shift)
            data[8 + shift] = uint8(count >> (8 * shift));
        OPtr<FMessage> copy = adoptRef(new FMessage);
        EXPECT_FALSE(readMessage(*copy, *stream)) << count;
        EXPECT_EQ(copy->getInt("Duration"), -12) << count;
    }
}

TEST(FMessage, ABorrowedTextStopsTheWrite)
{
    OPtr<FMessage> message = adoptRef(new FMessage("Msg"));
    FStringIDAttribute* entry = nullptr;
    message->setInt("A", 1);
    ASSERT_EQ(message->setString8("B", "x"), 0);
    entry = static_cast<FStringIDAttribute*>(message->attributes()->at(1));
    // One entry with text set as borrowed makes the whole write report failure, although the other
    // attribute is a plain integer.
    entry->setString8("borrowed", true);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    EXPECT_FALSE(writeMessage(*message, *stream));
}

TEST(FMessage, CloneSkipsAttributesNotCopied)
{
    OPtr<FMessage> message = adoptRef(new FMessage("Msg"));
    message->setInt("Keep", 4);
    message->setInt("Drop", 5);
    // Entries are ordered by name, so "Drop" comes first although it was set second. The assertion
    // below guards that assumption before the entry is marked.
    auto* drop = static_cast<FStringIDAttribute*>(message->attributes()->at(0));
    ASSERT_EQ(drop->getName(), "Drop");
    drop->setPersistentMarks(FAttributeValue::kNotCopied);
    OPtr<CmString> object = adoptRef(new CmString("obj"));
    message->setObject("Obj", object, false);

    OPtr<FMessage> copy = adoptRef(static_cast<FMessage*>(message->clone()));
    EXPECT_TRUE(copy->isMessage("Msg"));
    EXPECT_FALSE(copy->hasAttribute("Drop"));
    EXPECT_EQ(copy->getInt("Keep"), 4);
    // The clone refers to the same object and does not copy it, unlike assigning a CmVariant.
    EXPECT_EQ(copy->getObject("Obj"), object.get());
}
