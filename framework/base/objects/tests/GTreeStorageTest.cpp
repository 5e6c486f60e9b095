/*
 * Writes trees of GTreeEntry to a stream or to attributes, reads them back and compares titles,
 * ids, flags and ownership. Most cases start from storedSampleTree and pass through written and
 * readTree, which wrap the object stream context. The remaining ones build records by hand, using
 * small contexts that fix the class version or supply chosen objects, to reach old formats and
 * damaged input. Children fetched from an informer are treated as reproducible: they are left out
 * of the stored form and fetched again later.
 */
#include "base/objects/tests/TreeTestSupport.h"

#include "base/core/object/OPtr.h"
#include "base/core/tests/TestObjects.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/tests/RecordStreamContext.h"
#include "base/objects/tree/GTreeIterator.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::Test;

namespace {

// root - a (a1), b; a is open, b carries a data object that it holds.
OPtr<GTree> storedSampleTree()
{
    OPtr<GTree> tree = adoptRef(new GTree(u"root", nullptr, GTree::kTreeSharesData));
    GTreeEntry* root = tree->getRoot();
    GTreeEntry* a = tree->addChild(root, u"a", -1);
    tree->addChild(a, u"a1", -1);
    OPtr<CmString> data = adoptRef(new CmString(u"payload"));
    // The tree has to hold the payload itself, because the local reference ends when this function
    // returns. No name is given, so a walk shows this entry as "-".
    tree->addChild(root, data, nullptr, -1);
    // Set so that the tests can see the open state being dropped on reading.
    a->setFlag(GTreeEntry::kEntryOpen, true);
    return tree;
}

OPtr<FMemoryStream> written(CmObject& object)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    CmObjectStreamContext context(stream, 1);
    EXPECT_TRUE(context.writeObject(&object));
    // Back to the start, so the result can be handed straight to readTree.
    stream->rewind();
    return stream;
}

OPtr<GTree> readTree(FMemoryStream& stream)
{
    CmObjectStreamContext context(&stream, 0);
    OPtr<CmObject> read = adoptRef(context.readObject("GTree"));
    EXPECT_EQ(context.errorCode(), 0);
    // take hands the reference over without releasing it, and adoptRef picks it up without adding
    // one, so the count stays right across the cast.
    return adoptRef(static_cast<GTree*>(read.take()));
}

// A record stream that reads every object at one class version.
class VersionedContext : public RecordStreamContext {
public:
    VersionedContext(FStream* stream, int32 version)
        : RecordStreamContext(stream, 0)
        , m_version(version)
    {
    }
    // Lets an entry be read as an older format, whatever version the bytes were written with.
    int32 version() const override { return m_version; }

private:
    int32 m_version;
};

// An object stream of version 2 whose reads give the objects listed, one after another, as a
// stream gives the objects it named before by reference.
class GivenObjectsContext : public CmStreamContext {
public:
    GivenObjectsContext(FStream* stream, std::vector<CmObject*> given)
        : CmStreamContext(stream, 0)
        , m_given(std::move(given))
    {
    }

    CmObject* readObject(const char8*, bool) override
    {
        // Running out of objects looks like a failed read and does not index past the list.
        if (m_next == m_given.size())
            return nullptr;
        CmObject* given = m_given[m_next++];
        // The reader owns what it receives, so a reference is added for each delivery. Without it,
        // giving the same object twice would release it once too often.
        if (given)
            given->addRef();
        return given;
    }
    bool writeObject(CmObject*, bool) override { return false; }
    int32 version() const override { return 2; }

private:
    std::vector<CmObject*> m_given;
    size_t m_next = 0;
};

// The flags and child count that begin an entry record.
OPtr<FMemoryStream> entryHead(int32 childCount)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    // This order must match what the entry reads: first the flags, then the child count. The
    // objects around them come from the context, not from these bytes.
    stream->writeInt16u(GTreeEntry::kNewEntryFlags);
    stream->writeInt32(childCount);
    stream->rewind();
    return stream;
}

} // namespace

TEST(GTreeStorage, StreamFormRoundTrips)
{
    OPtr<GTree> tree = storedSampleTree();
    EXPECT_TRUE(tree->isModified());
    OPtr<FMemoryStream> stream = written(*tree);
    // Writing clears the modified state, although the tree's content did not change.
    EXPECT_FALSE(tree->isModified());
    OPtr<GTree> read = readTree(*stream);
    ASSERT_TRUE(read);
    EXPECT_EQ(walkTitles(*read, GTreeIterator::kIterDescend), "root a a1 -");
    EXPECT_EQ(read->countEntries(GTreeIterator::kIterDescend), 4);
    // Ids are handed out in the order of creation: root 0, a 1, a1 2, and the payload entry 3. The
    // stored value is thus the last id used, not the next free one.
    EXPECT_EQ(read->getNextId(), 3);
    GTreeEntry* a = read->findEntryById(1);
    ASSERT_TRUE(a);
    // The open flag was set before writing but does not survive, while the ownership flag of the
    // other entry does.
    EXPECT_FALSE(a->hasFlag(GTreeEntry::kEntryOpen));
    EXPECT_EQ(a->getFirstChild()->getParentEntry(), a);
    GTreeEntry* b = read->findEntryById(3);
    ASSERT_TRUE(b && b->getDataObject());
    EXPECT_EQ(RecordingInformer::titleOf(b->getDataObject()), u"payload");
    EXPECT_TRUE(b->hasFlag(GTreeEntry::kEntryOwnsData));
}

TEST(GTreeStorage, FetchedChildrenAreBuiltAgain)
{
    OPtr<GTree> tree = storedSampleTree();
    GTreeEntry* a = tree->findEntryById(1);
    // Marking a as fetched declares its child reproducible, so a1 is not written. The fetched and
    // expanded flags must go too, or the entry would claim children that it no longer has.
    a->setFlag(GTreeEntry::kEntryFetched, true);
    a->setFlag(GTreeEntry::kEntryExpanded, true);
    OPtr<FMemoryStream> stream = written(*tree);
    OPtr<GTree> read = readTree(*stream);
    GTreeEntry* readA = read->findEntryById(1);
    ASSERT_TRUE(readA);
    EXPECT_FALSE(readA->hasChildEntries());
    EXPECT_FALSE(readA->hasFlag(GTreeEntry::kEntryFetched));
    EXPECT_FALSE(readA->hasFlag(GTreeEntry::kEntryExpanded));

    // The root's fetched children: a null root, read back as an empty one.
    tree->getRoot()->setFlag(GTreeEntry::kEntryFetched, true);
    OPtr<FMemoryStream> rootless = written(*tree);
    OPtr<GTree> empty = readTree(*rootless);
    ASSERT_TRUE(empty && empty->getRoot());
    // The replacement root must be linked to its tree just like one that was stored.
    EXPECT_EQ(empty->getRoot()->getParent(), empty.get());
    EXPECT_FALSE(empty->getRoot()->hasChildEntries());
    EXPECT_EQ(empty->getNextId(), 0);
    // Numbering starts over from 0 here, so the first added entry gets id 1.
    EXPECT_EQ(empty->addChild(empty->getRoot(), u"new", -1)->getId(), 1u);

    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    tree->storeAttributes(*attributes);
    // With no root to store, the attribute is left out, and restoring from such a set reports
    // failure instead of making an empty tree as the stream form does.
    EXPECT_FALSE(attributes->hasAttribute("Root"));
    OPtr<GTree> restored = adoptRef(new GTree);
    EXPECT_FALSE(restored->restoreAttributes(*attributes));
}

TEST(GTreeStorage, AttributeFormRoundTrips)
{
    OPtr<GTree> tree = storedSampleTree();
    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    EXPECT_TRUE(tree->storeAttributes(*attributes));
    EXPECT_FALSE(tree->isModified());
    // The stored state, as a file would give it back.
    ASSERT_TRUE(attributes->detachObjects());
    tree = nullptr;
    OPtr<GTree> restored = adoptRef(new GTree);
    ASSERT_TRUE(restored->restoreAttributes(*attributes));
    EXPECT_EQ(walkTitles(*restored, GTreeIterator::kIterDescend), "root a a1 -");
    EXPECT_EQ(restored->getNextId(), 3);
    GTreeEntry* a = restored->findEntryById(1);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->hasFlag(GTreeEntry::kEntryOpen));
    EXPECT_EQ(a->getParentEntry(), restored->getRoot());
    EXPECT_EQ(restored->getRoot()->getParent(), restored.get());
    // Dropped before the payload is looked at, which shows that the restored tree keeps the object
    // alive by itself.
    attributes = nullptr;
    GTreeEntry* b = restored->findEntryById(3);
    ASSERT_TRUE(b && b->getDataObject());
    EXPECT_EQ(RecordingInformer::titleOf(b->getDataObject()), u"payload");
}

TEST(GTreeStorage, FetchedChildrenLeftOutOfTheAttributesAreFetchedAgain)
{
    RecordingInformer informer;
    informer.children[u"top"] = { u"beta", u"alpha" };
    OPtr<GTree> tree = adoptRef(new GTree(u"root", nullptr, GTree::kTreeSharesData));
    tree->setInformer(&informer);
    OPtr<CmString> top = adoptRef(new CmString(u"top"));
    // Expanding asks the informer for the children and marks the entry as fetched.
    ASSERT_TRUE(tree->setExpanded(tree->addChild(tree->getRoot(), top, nullptr, -1), true));
    OPtr<FAttributes> attributes = adoptRef(new FAttributes);
    ASSERT_TRUE(tree->storeAttributes(*attributes));
    ASSERT_TRUE(attributes->detachObjects());
    tree = nullptr;

    OPtr<GTree> restored = adoptRef(new GTree);
    restored->setInformer(&informer);
    ASSERT_TRUE(restored->restoreAttributes(*attributes));
    GTreeEntry* folder = restored->findEntryById(1);
    ASSERT_TRUE(folder);
    EXPECT_FALSE(folder->hasFlag(GTreeEntry::kEntryExpanded));
    // This query triggers the new fetch. The entry came back collapsed and without children, so
    // the walk below would otherwise end at top.
    EXPECT_TRUE(restored->hasChildren(folder, false)) << "built again from the informer";
    EXPECT_EQ(walkTitles(*restored, GTreeIterator::kIterDescend), "root top beta alpha");
}

TEST(GTreeStorage, OlderEntryVersions)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        RecordStreamContext writer(stream, 1);
        // A record by hand: the null data object comes first, followed by flags, child count and
        // name.
        writer.writeObject(nullptr, true);
        stream->writeInt16u(GTreeEntry::kNewEntryFlags | GTreeEntry::kEntryOpen);
        stream->writeInt32(0);
        writeText8ToStreamer(*stream, "old", -1);
        // A trailing number that a version 2 read does not take as the id, so the entry keeps id 0
        // instead of 99.
        stream->writeInt32(99);
    }
    stream->rewind();
    OPtr<GTreeEntry> entry = adoptRef(new GTreeEntry);
    {
        VersionedContext context(stream, 2);
        EXPECT_TRUE(entry->readFromStream(context));
    }
    EXPECT_EQ(entry->getId(), 0u);
    EXPECT_TRUE(entry->name() == "old");
    EXPECT_FALSE(entry->hasFlag(GTreeEntry::kEntryOpen));

    stream->rewind();
    OPtr<GTreeEntry> unversioned = adoptRef(new GTreeEntry);
    VersionedContext context(stream, 0);
    // The bytes are the same as before; version 0 alone makes the read fail.
    EXPECT_FALSE(unversioned->readFromStream(context));
}

TEST(GTreeStorage, DamagedStreamsFailCleanly)
{
    OPtr<GTree> tree = storedSampleTree();
    OPtr<FMemoryStream> stream = written(*tree);
    int64 size = stream->getSize();
    // Cuts the stream after 0, 3, 6 and so on bytes, so the end falls inside many different
    // fields.
    for (int64 cut = 0; cut < size; cut += 3) {
        OPtr<FMemoryStream> shorter = adoptRef(new FMemoryStream);
        std::vector<char> bytes(static_cast<size_t>(cut));
        stream->rewind();
        stream->read(bytes.data(), static_cast<int32>(cut), nullptr);
        shorter->write(bytes.data(), static_cast<int32>(cut), nullptr);
        shorter->rewind();
        CmObjectStreamContext context(shorter, 0);
        OPtr<CmObject> read = adoptRef(context.readObject("GTree"));
        // A cut may still produce a tree, and that is accepted as long as it has a root. No
        // particular cut has to fail.
        if (read) {
            EXPECT_TRUE(static_cast<GTree*>(read.get())->getRoot());
        }
    }
}

TEST(GTreeStorage, RestoringOverADataObjectLetsGoOfItAsItWasHeld)
{
    // The entry observes a data object it does not hold; the stored flags say the
    // opposite of both.
    OPtr<CmString> borrowed = adoptRef(new CmString(u"borrowed"));
    OPtr<GTree> tree = adoptRef(new GTree(u"root", nullptr, GTree::kTreeFollowsData));
    GTreeEntry* entry = tree->addChild(tree->getRoot(), borrowed, nullptr, -1);
    ASSERT_TRUE(entry && entry->hasFlag(GTreeEntry::kEntryObservesData));
    ASSERT_FALSE(entry->hasFlag(GTreeEntry::kEntryOwnsData));
    // Taken after the entry was added, so whatever the tree did to the count is already included.
    uint32 count = countOf(static_cast<FObject*>(borrowed.get()));

    OPtr<FAttributes> stored = adoptRef(new FAttributes);
    stored->setInt64("Flags", GTreeEntry::kEntryOwnsData);
    stored->setObject("DataObject", new CmString(u"stored"), true);
    ASSERT_TRUE(entry->restoreAttributes(*stored));
    // The entry has to let go according to its old flags. Applying the stored ownership flag first
    // would release an object that the entry never held, and the count would drop by one.
    EXPECT_EQ(countOf(static_cast<FObject*>(borrowed.get())), count);
    EXPECT_EQ(RecordingInformer::titleOf(entry->getDataObject()), u"stored");
    EXPECT_TRUE(entry->hasFlag(GTreeEntry::kEntryOwnsData));
    // The observing flag has to go with the borrowed object, as the stored flags do not include
    // it.
    EXPECT_FALSE(entry->hasFlag(GTreeEntry::kEntryObservesData));

    // The entry no longer observes the borrowed object: its change reaches nothing freed.
    tree = nullptr;
    // If the entry were still registered as an observer, this notification would call into the
    // destroyed tree.
    borrowed->changed(1);
}

// A crafted stream can name an entry it gave before where a new one belongs: an entry given
// twice would sit in two lists. Its read fails instead, and the entry stays linked once.
TEST(GTreeStorage, AnEntryGivenTwiceFailsTheRead)
{
    OPtr<GTreeEntry> entry = adoptRef(new GTreeEntry);
    OPtr<GTreeEntry> child = adoptRef(new GTreeEntry);
    OPtr<FMemoryStream> twoChildren = entryHead(2);
    // The null is read as the entry's data object, and the two deliveries of child then fill the
    // announced two places.
    GivenObjectsContext twice(twoChildren, { nullptr, child, child });
    EXPECT_FALSE(entry->readFromStream(twice));
    // The first delivery stays linked although the read failed. The second must not touch its
    // sibling link, or the child would follow itself in the list.
    EXPECT_EQ(entry->getFirstChild(), child.get());
    EXPECT_EQ(child->nextSibling(), nullptr);
}
