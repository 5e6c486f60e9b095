/*
 * Checks the colour set through its colours, the change messages it sends and the data it writes.
 * The fixture registers a SetCounter as a dependent of the set, and fill loads four colours and
 * then clears the count, so tests count from zero. The helpers bytes and read turn a set into a
 * string and back, which lets the stream tests compare, cut and patch the data. The fixture's
 * application object supplies the scheme whose named colours can replace inserted ones.
 */
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/controls/colors/UColorSet.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The colour set: lookups, batches of change messages, the skin's recolouring and the
// stream and attribute forms, with damaged streams.

namespace Quillmark {
namespace {

constexpr uint32 kRedArgb = 0xFFFF0000;
constexpr uint32 kBlueArgb = 0xFF0000FF;
constexpr uint32 kSkinRedArgb = 0xFF800000;

class SetCounter : public CmObject {
public:
    // The comparison adds 1 for kSetChanged and 0 for other messages, so unrelated notifications
    // do not disturb the counts.
    void notify(CmObject*, int32 message) override { messages += message == UColorSet::kSetChanged; }
    int32 messages = 0;
};

std::string text(const String& string)
{
    // narrowText runs on a copy, which leaves the caller's const string alone.
    return String(string).narrowText();
}

struct ColorSets : ::testing::Test {
    ColorSets()
    {
        // Called for its effect alone: the update handler exists before the first dependent is
        // added.
        UpdateHandler::instance();
        set = adoptRef(new UColorSet(u"Markers"));
        set->addDependent(counter.get());
    }
    // Unregisters while both objects are alive; the members are destroyed only after this body.
    ~ColorSets() override { set->removeDependent(counter.get()); }

    // Red, Blue, Red (a later red of another shade), Blue again.
    void fill()
    {
        // The doubles are deliberate: two entries named Red with different shades show which one a
        // name lookup takes, and two entries of equal blue show which one a colour lookup takes.
        set->insertColor(u"Red", UColor(kRedArgb), -1);
        set->insertColor(u"Blue", UColor(kBlueArgb), -1);
        set->insertColor(u"Red", UColor(0xFFEE0000), -1);
        set->insertColor(u"Navy", UColor(kBlueArgb), -1);
        // The insertions report changes too, so the count restarts once the set is filled.
        counter->messages = 0;
    }
    std::vector<uint32> colors()
    {
        std::vector<uint32> all;
        for (int32 index = 0; index < set->countColors(); ++index)
            all.push_back(set->getColor(index).getArgb());
        return all;
    }
    std::string bytes(UColorSet& source)
    {
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
        CmObjectStreamContext writer(stream, 1);
        EXPECT_TRUE(source.writeToStream(writer));
        int64 size = stream->getSize();
        // Copies the bytes out while the stream still owns them.
        return std::string(reinterpret_cast<const char*>(stream->getData()), size_t(size));
    }
    bool read(UColorSet& target, const std::string& data)
    {
        // The stream reads straight from the string's memory, so data has to live until the read
        // is over. The const_cast only satisfies the constructor's pointer type.
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<char*>(data.data()), int64(data.size())));
        CmObjectStreamContext reader(stream, 0);
        return target.readFromStream(reader);
    }

    // Declared first and therefore destroyed last, so the scheme is there for as long as the set
    // and the counter.
    ViewTests::SchemeApplication application;
    OPtr<SetCounter> counter = adoptRef(new SetCounter);
    OPtr<UColorSet> set;
};

TEST_F(ColorSets, LookupsAnswerWhiteOutsideTheLaterNameAndTheFirstEqualColour)
{
    fill();
    // After fill the valid indexes are 0 to 3, so -1 and 4 are the nearest ones outside.
    EXPECT_EQ(set->getColor(-1).getArgb(), UColor::getStandardColor(kWhite));
    EXPECT_EQ(set->getColor(4).getArgb(), UColor::getStandardColor(kWhite));
    EXPECT_EQ(text(set->getColorName(4)), "Index out of range!");
    int32 index = 0;
    // Red is at 0 and at 2, and the later one wins. A failed lookup does not leave the old index
    // standing but writes -1, as the next check shows.
    EXPECT_TRUE(set->indexOfName(u"Red", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(set->indexOfName(u"red", index)) << "names compare with case";
    EXPECT_EQ(index, -1);
    EXPECT_EQ(set->getColorByName(u"Red").getArgb(), 0xFFEE0000u);
    EXPECT_EQ(set->getColorByName(u"Green").getArgb(), UColor::getStandardColor(kWhite));
    // Blue is at 1 and at 3; unlike the name lookup, this one answers the first match.
    EXPECT_EQ(set->indexOfColor(UColor(kBlueArgb)), 1);
    // Writing by name follows the name lookup, so index 2 changes and the Red at 0 keeps its
    // colour.
    set->setColorByName(u"Red", UColor(0xFF00FF00));
    EXPECT_EQ(colors(), (std::vector<uint32> { kRedArgb, kBlueArgb, 0xFF00FF00, kBlueArgb }));
}

TEST_F(ColorSets, ABatchGathersItsChangesIntoOneMessage)
{
    fill();
    set->holdChanges(true);
    // The index runs 0, 1, 2, 3, 0, giving five changes over four colours. The unsigned product
    // wraps from the second step on: 0xFF101010 x 2 becomes 0xFE202020, so the alpha changes as
    // well.
    for (int32 index = 0; index < 5; ++index)
        set->setColor(index % 4, UColor(0xFF101010 * uint32(index + 1)));
    EXPECT_EQ(counter->messages, 0);
    set->holdChanges(false);
    EXPECT_EQ(counter->messages, 1);
    set->holdChanges(true);
    set->holdChanges(false);
    EXPECT_EQ(counter->messages, 1) << "nothing pending, no message";
    set->setColor(7, UColor(kRedArgb));
    EXPECT_EQ(counter->messages, 1) << "outside the set nothing happens";
    set->setColorName(7, u"Nowhere");
    EXPECT_EQ(counter->messages, 2) << "a name out of range still reports";
    set->removeAll();
    EXPECT_EQ(counter->messages, 3) << "one message for all";
    EXPECT_EQ(set->countColors(), 0);
}

TEST_F(ColorSets, RestoringTheDefaultsKeepsTheSizesAndReportsOnce)
{
    fill();
    set->setDefaultsFromColors();
    set->setColor(0, UColor(kBlueArgb));
    set->setColorName(1, u"Renamed");
    counter->messages = 0;
    set->restoreDefaults();
    EXPECT_EQ(counter->messages, 1);
    EXPECT_EQ(colors(), (std::vector<uint32> { kRedArgb, kBlueArgb, 0xFFEE0000, kBlueArgb }));
    EXPECT_EQ(text(set->getColorName(1)), "Blue");
    // Three colours now stand against four defaults, so restoring has to bring the count back and
    // not just overwrite values.
    set->removeColor(0);
    counter->messages = 0;
    set->restoreDefaults();
    EXPECT_EQ(counter->messages, 1) << "rebuilt from the defaults";
    EXPECT_EQ(set->countColors(), 4);

    // A set without defaults has nothing to restore, so it stays silent.
    OPtr<UColorSet> empty = adoptRef(new UColorSet);
    OPtr<SetCounter> quiet = adoptRef(new SetCounter);
    empty->addDependent(quiet.get());
    empty->restoreDefaults();
    EXPECT_EQ(quiet->messages, 0);
    empty->removeDependent(quiet.get());
}

TEST_F(ColorSets, HSLChangesAreBoundedPerColour)
{
    set->insertColor(u"Grey", UColor(0xFF808080), -1);
    set->insertColor(u"Red", UColor(kRedArgb), -1);
    counter->messages = 0;
    // 300 is more than lightness can rise, so both colours stop at white with their alpha kept.
    // Two colours give two messages, as no batch is held here.
    set->adjustLightness(300);
    EXPECT_EQ(counter->messages, 2) << "one message per colour";
    EXPECT_EQ(colors(), (std::vector<uint32> { 0xFFFFFFFF, 0xFFFFFFFF }));
    // Starts from the two whites just made and stops at black at the other end.
    set->reduceLightness(300);
    EXPECT_EQ(colors(), (std::vector<uint32> { 0xFF000000, 0xFF000000 }));
}

// The skin's named colour ColorSet.Markers.2.Red replaces Red added at index 2, also when
// read from a stream, but never a default.
TEST_F(ColorSets, TheSkinRecoloursAnInsertedColourByItsKeyButNoDefault)
{
    EXPECT_EQ(text(UColorSet::overrideKey(String(u"Markers"), 2, String(u"Red"))), "ColorSet.Markers.2.Red");
    // Built and written before the scheme gets its named colour, so the stored Red at index 2 is
    // still plain red. In the other order the insertion would already recolour it, and the read
    // below would show nothing.
    OPtr<UColorSet> stored = adoptRef(new UColorSet(u"Markers"));
    for (const char16* name : { u"Blue", u"Green", u"Red" })
        stored->insertColor(name, UColor(kRedArgb), -1);
    stored->setDefaultsFromColors();
    std::string data = bytes(*stored);

    application.scheme->setNamedColor("ColorSet.Markers.2.Red", UColor(kSkinRedArgb), 0);
    set->insertColor(u"Blue", UColor(kBlueArgb), -1);
    set->insertColor(u"Red", UColor(kRedArgb), -1);
    set->insertColor(u"Red", UColor(kRedArgb), -1);
    EXPECT_EQ(colors(), (std::vector<uint32> { kBlueArgb, kRedArgb, kSkinRedArgb })) << "only Red at index 2";
    // The new entry gets index 2 and so matches the key. The one that was there moves to 3 and
    // keeps the skin colour it already had.
    set->insertColor(u"Red", UColor(kRedArgb), 2);
    EXPECT_EQ(colors(), (std::vector<uint32> { kBlueArgb, kRedArgb, kSkinRedArgb, kSkinRedArgb })) << "inserted at 2";

    OPtr<UColorSet> read = adoptRef(new UColorSet);
    // The local variable read hides the fixture's method of that name, hence this->.
    ASSERT_TRUE(this->read(*read, data));
    EXPECT_EQ(read->getColor(2).getArgb(), kSkinRedArgb) << "read colours are recoloured";
    EXPECT_EQ(read->getDefaultColor(2), kRedArgb) << "defaults are read as stored";
}

TEST_F(ColorSets, StreamAndAttributeFormsRoundTripAndReadAlphaZeroAsOpaque)
{
    set->insertColor(u"Clear", UColor(0x00102030), -1);
    set->insertColor(u"Faint", UColor(0x01405060), -1);
    // Taken before the third colour is added, so the copies must come back with three colours but
    // two defaults, which shows that the two lists are stored with their own counts.
    set->setDefaultsFromColors();
    set->insertColor(u"Third", UColor(kBlueArgb), -1);
    set->setFixedSize(true);

    OPtr<UColorSet> streamed = adoptRef(new UColorSet);
    ASSERT_TRUE(read(*streamed, bytes(*set)));
    FAttributes tree;
    ASSERT_TRUE(set->storeAttributes(tree));
    EXPECT_EQ(tree.getInt64Value("FixedSize"), 1);
    OPtr<UColorSet> restored = adoptRef(new UColorSet);
    ASSERT_TRUE(restored->restoreAttributes(tree));
    for (UColorSet* copy : { streamed.get(), restored.get() }) {
        EXPECT_EQ(text(copy->getName()), "Markers");
        EXPECT_TRUE(copy->isFixedSize());
        ASSERT_EQ(copy->countColors(), 3);
        EXPECT_EQ(copy->getColor(0).getArgb(), 0xFF102030u) << "alpha byte 0 reads as opaque";
        EXPECT_EQ(copy->getColor(1).getArgb(), 0x01405060u) << "alpha byte 1 stays";
        EXPECT_EQ(text(copy->getColorName(2)), "Third");
        ASSERT_EQ(copy->countDefaultColors(), 2);
        EXPECT_EQ(copy->getDefaultColor(0), 0xFF102030u);
        EXPECT_EQ(text(copy->getDefaultColorName(1)), "Faint");
    }
    set->setFixedSize(false);
    // Reads into the set that was fixed until now, so the false has to come from the stream.
    ASSERT_TRUE(read(*streamed, bytes(*set)));
    EXPECT_FALSE(streamed->isFixedSize());
    FAttributes plain;
    plain.setString("SetName", String(u"Other"), true);
    // The target held three colours and was fixed. A tree with nothing but a name empties it, as
    // restoring replaces the contents and does not merge.
    ASSERT_TRUE(restored->restoreAttributes(plain));
    EXPECT_FALSE(restored->isFixedSize()) << "no FixedSize clears it";
    EXPECT_EQ(restored->countColors(), 0);
    OPtr<UColorSet> cloned = adoptRef(static_cast<UColorSet*>(set->clone()));
    // Equal bytes cover whatever the stream carries, the defaults among them, in one comparison.
    EXPECT_EQ(bytes(*cloned), bytes(*set));
}

// Every cut of a good stream and counts beyond the bytes left fail, leaving the set as it was.
TEST_F(ColorSets, DamagedStreamsFailAndChangeNothing)
{
    fill();
    set->setDefaultsFromColors();
    std::string good = bytes(*set);
    OPtr<UColorSet> target = adoptRef(new UColorSet(u"Kept"));
    target->insertColor(u"Only", UColor(kRedArgb), -1);
    // The length stops one short of the full size, so each round is a real cut, beginning with no
    // data. The same target is used throughout, so a change left by one round would show in the
    // next.
    for (size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(read(*target, good.substr(0, length))) << length;
        EXPECT_EQ(target->countColors(), 1);
        EXPECT_EQ(text(target->getName()), "Kept");
    }
    std::string huge = good;
    size_t countAt = 4 + size_t(8); // the name "Markers" in 8-bit form, then the count
    // As an unsigned number this is 4294967280 entries, far beyond the few bytes that follow.
    uint32 count = 0xFFFFFFF0;
    std::memcpy(&huge[countAt], &count, sizeof count);
    EXPECT_FALSE(read(*target, huge));
    EXPECT_EQ(target->countColors(), 1);
    // The good stream replaces the one kept colour: four colours result, not five.
    EXPECT_TRUE(read(*target, good));
    EXPECT_EQ(target->countColors(), 4);
}

} // namespace
} // namespace Quillmark
