/*
 * Checks FPreset, a named item with an optional object and two flags, through renaming,
 * comparison, cloning and its two stored forms, the attribute tree and the object stream. The
 * flags work together: kCanModify decides whether setName has an effect, and kNameChanged records
 * that it had one. The attribute form stores their opposites, "No Modify" and "Unrenamed", so a
 * missing key reads as a set flag. A preset takes over the reference to the object it is made
 * with.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/text/CmString.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/presets/FPreset.h"
#include "base/objects/tests/AttributeTestSupport.h"
#include "base/objects/tests/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using Quillmark::Test::referencesOf;
using Quillmark::Test::TestShape;

namespace {

std::string nameOf(const FPresetItem& item)
{
    return item.getName().narrowText();
}

OPtr<FPreset> presetWithFlags(uint32 flags, CmObject* object)
{
    OPtr<FPreset> preset = adoptRef(new FPreset(object, u"Warm"));
    // The rename has to come before setCanModify, since a locked preset ignores it. The same name
    // is enough to set the flag. For kNameChanged alone, the new preset starts with kCanModify,
    // gains kNameChanged here and loses kCanModify in the next step.
    if (flags & FPreset::kNameChanged)
        preset->setName(u"Warm");
    preset->setCanModify(flags & FPreset::kCanModify);
    return preset;
}

} // namespace

TEST(Preset, RenamingChangesOnlyModifiablePresets)
{
    OPtr<FPreset> preset = adoptRef(new FPreset(nullptr, u"Room"));
    EXPECT_EQ(preset->getFlags(), FPreset::kCanModify);

    preset->setName(u"Hall");
    EXPECT_EQ(nameOf(*preset), "Hall");
    EXPECT_EQ(preset->getFlags(), FPreset::kCanModify | FPreset::kNameChanged);

    // Clears the mark of the first rename, so that flags of 0 at the end prove that the refused
    // rename did not set it again.
    preset->clearNameChanged();
    preset->setCanModify(false);
    preset->setName(u"Plate");
    EXPECT_EQ(nameOf(*preset), "Hall");
    EXPECT_EQ(preset->getFlags(), 0u);
}

TEST(Preset, ComparesNamesByCodeValue)
{
    struct Case {
        const char16* name;
        const char16* other;
        int sign;
    };
    // Lower case letters have higher code values than upper case ones, so abc sorts after ABC, and
    // a name sorts before a longer one that begins with it.
    const Case cases[] = {
        { u"abc", u"ABC", 1 },
        { u"ABC", u"abc", -1 },
        { u"", u"a", -1 },
        { u"", u"", 0 },
        { u"Bass", u"Bass", 0 },
        { u"Bass", u"Bass 2", -1 },
    };
    for (const Case& c : cases) {
        OPtr<FPreset> preset = adoptRef(new FPreset(nullptr, c.name));
        OPtr<FPresetItem> other = adoptRef(new FPresetItem(c.other));
        int32 result = preset->compare(other);
        // Only the sign of the result counts: a result of 32 becomes 1 and one of -5 becomes -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << String(c.name).narrowText() << " / " << String(c.other).narrowText();
    }
}

TEST(Preset, CloneSharesTheObject)
{
    auto* shape = new TestShape(1, 2, "shape");
    OPtr<FPreset> preset = adoptRef(new FPreset(shape, u"Shape"));
    preset->setName(u"Renamed");
    // The preset has taken over the reference from new and added none. The clone then raises the
    // count to 2 and must keep the object alive when the original goes.
    EXPECT_EQ(referencesOf(shape), 1u);

    OPtr<FPreset> copy = adoptRef(static_cast<FPreset*>(preset->clone()));
    EXPECT_EQ(copy->getObject(), shape);
    EXPECT_EQ(nameOf(*copy), "Renamed");
    EXPECT_EQ(copy->getFlags(), preset->getFlags());
    EXPECT_EQ(referencesOf(shape), 2u);

    preset = nullptr;
    EXPECT_EQ(referencesOf(shape), 1u);
    EXPECT_STREQ(static_cast<TestShape*>(copy->getObject())->label.narrowText(), "shape");
}

TEST(Preset, AttributeFormKeepsNameObjectAndFlags)
{
    struct Case {
        uint32 flags;
        bool withObject;
        bool noModifyKey;
        bool unrenamedKey;
    };
    // The four rows are the combinations of the two flags. A key is expected where its flag is
    // missing, so flags of 0 give both keys and both flags together give none.
    const Case cases[] = {
        { 0, true, true, true },
        { FPreset::kCanModify, false, false, true },
        { FPreset::kNameChanged, true, true, false },
        { FPreset::kCanModify | FPreset::kNameChanged, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        OPtr<FPreset> preset = presetWithFlags(c.flags, c.withObject ? new TestShape(3, 4, "s") : nullptr);
        OPtr<FAttributes> tree = adoptRef(new FAttributes);
        EXPECT_TRUE(preset->storeAttributes(*tree));
        EXPECT_STREQ(tree->getCString("Name"), "Warm");
        EXPECT_EQ(tree->hasAttribute("Object"), c.withObject);
        EXPECT_EQ(tree->getInt64Value("No Modify"), c.noModifyKey ? 1 : 0);
        // A missing key also reads as 0 above, so only this check tells it from a key stored with
        // 0.
        EXPECT_EQ(tree->hasAttribute("No Modify"), c.noModifyKey);
        EXPECT_EQ(tree->hasAttribute("Unrenamed"), c.unrenamedKey);

        OPtr<FPreset> restored = adoptRef(new FPreset);
        EXPECT_TRUE(restored->restoreAttributes(*tree));
        EXPECT_EQ(nameOf(*restored), "Warm");
        EXPECT_EQ(restored->getFlags(), c.flags);
        // The tree was not detached, so the restored preset shares the very object of the first
        // one.
        EXPECT_EQ(restored->getObject(), c.withObject ? preset->getObject() : nullptr);
    }
}

TEST(Preset, RestoringMissingOrZeroFlagKeysGivesModifiableRenamedPreset)
{
    OPtr<FAttributes> bare = adoptRef(new FAttributes);
    bare->setCString("Name", "Old");
    OPtr<FAttributes> zero = adoptRef(new FAttributes);
    zero->setInt64("No Modify", 0);
    // The flag is given as text here, and "0" has to count as not set just like the number.
    zero->setCString("Unrenamed", "0");

    for (FAttributes* tree : { bare.get(), zero.get() }) {
        // Starts with an object and locked, so that restoring has to undo both: a tree without
        // "Object" clears the object instead of keeping the old one.
        OPtr<FPreset> preset = adoptRef(new FPreset(new TestShape, u"Kept"));
        preset->setCanModify(false);
        EXPECT_TRUE(preset->restoreAttributes(*tree));
        EXPECT_EQ(preset->getFlags(), FPreset::kCanModify | FPreset::kNameChanged);
        EXPECT_EQ(preset->getObject(), nullptr);
    }
}

TEST(Preset, StoringIntoATreeWithFlagKeysSetsThemInPlace)
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setInt64("No Modify", 0);
    tree->setInt64("Unrenamed", 7);
    OPtr<FPreset> preset = presetWithFlags(0, nullptr);
    preset->storeAttributes(*tree);
    // Name and the two flag keys make three. Had storing appended its keys beside the existing
    // ones, there would be five.
    EXPECT_EQ(tree->countAttributes(), 3);
    EXPECT_EQ(tree->getInt64Value("No Modify"), 1);
    EXPECT_EQ(tree->getInt64Value("Unrenamed"), 1);
}

TEST(Preset, ObjectStreamRoundTripUnderTheOlderClassName)
{
    OPtr<FPreset> preset = presetWithFlags(FPreset::kNameChanged, new CmString(u"state"));
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext writer(stream, 1);
        ASSERT_TRUE(writer.writeObject(preset, true));
    }
    // The stream carries the older name, while the reader asks for FPreset and must still get an
    // object of that class.
    EXPECT_NE(contentOf(*stream).find("PPreset"), std::string::npos);

    stream->rewind();
    CmObjectStreamContext reader(stream, 0);
    OPtr<CmObject> read = adoptRef(reader.readObject("FPreset", true));
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->isA("FPreset"));
    auto* copy = static_cast<FPreset*>(read.get());
    EXPECT_EQ(nameOf(*copy), "Warm");
    EXPECT_EQ(copy->getFlags(), FPreset::kNameChanged);
    ASSERT_TRUE(copy->getObject() && copy->getObject()->isA("CmString"));
    EXPECT_STREQ(static_cast<CmString*>(copy->getObject())->narrowText(), "state");
}

TEST(Preset, ReadingATruncatedStreamFails)
{
    OPtr<FPreset> preset = presetWithFlags(FPreset::kCanModify, nullptr);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext writer(stream, 1);
        // Writes the bare content without an object header, which is why the reading side calls
        // readFromStream directly as well.
        ASSERT_TRUE(preset->writeToStream(writer));
    }
    std::string bytes = contentOf(*stream);
    // The name comes early in the data, so losing the last two bytes lets it through and the read
    // fails later. A failed read does not undo what it has set, and the copy keeps the name Warm.
    OPtr<FMemoryStream> cut = streamOf(bytes.substr(0, bytes.size() - 2));
    CmObjectStreamContext reader(cut, 0);
    OPtr<FPreset> copy = adoptRef(new FPreset);
    EXPECT_FALSE(copy->readFromStream(reader));
    EXPECT_EQ(nameOf(*copy), "Warm");
}
