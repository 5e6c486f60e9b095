/*
 * Exercises bitmap collections, bitmaps and collections that follow the skin by name, animated
 * bitmaps with a painter, and a scope that changes an opacity for a while. Drawing is observed as
 * text: logged bitmaps append a line per draw to the fixture's log, which a test compares with the
 * lines it expects. The skin tests fill the maps of a FakeSkin and call reload, then compare what
 * the skin objects resolve to by pointer.
 */
#include "ui/graphics/bitmaps/BitmapOpacityScope.h"
#include "ui/graphics/bitmaps/IBitmapPainter.h"
#include "ui/graphics/bitmaps/UAnimatedBitmap.h"
#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/graphics/bitmaps/UBitmapResource.h"
#include "ui/graphics/bitmaps/USkinBitmap.h"
#include "ui/graphics/bitmaps/USkinBitmapCollection.h"
#include "ui/graphics/tests/BitmapDrawLog.h"
#include "ui/graphics/tests/FakeSkin.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Quillmark;
using namespace Quillmark::Test;

namespace {

class BitmapCollectionTest : public testing::Test {
protected:
    OPtr<UBitmap> bitmap(const char* name, int32 width = 4) { return adoptRef<UBitmap>(new LoggedBitmap(log, name, width, 4)); }

    // Logged bitmaps and devices write to this log by reference, so none of them may outlive the
    // fixture.
    DrawLog log;
};

TEST_F(BitmapCollectionTest, FindsBitmapsByPositionAndByTheirFirstName)
{
    OPtr<UBitmap> a = bitmap("a");
    OPtr<UBitmap> b = bitmap("b");
    OPtr<UBitmap> c = bitmap("c");
    OPtr<UBitmapCollection> collection = adoptRef(new UBitmapCollection);
    collection->addBitmap(a.get(), "knob");
    // A null bitmap adds neither itself nor its name, so names stay paired by position.
    collection->addBitmap(nullptr, "lost");
    collection->addBitmap(b.get(), "fader");
    collection->addBitmap(c.get(), "knob");
    // A null name counts as empty text, which is why looking up "" below finds this bitmap. The
    // same bitmap may be in the collection twice.
    collection->addBitmap(a.get(), nullptr);

    EXPECT_EQ(collection->getBitmapCount(), 4);
    struct {
        const char* name;
        UBitmap* found;
    } names[] = { { "knob", a.get() }, { "fader", b.get() }, { "lost", nullptr }, { "Knob", nullptr }, { "", a.get() } };
    for (const auto& n : names)
        EXPECT_EQ(collection->getBitmapByName(n.name), n.found) << n.name;
    EXPECT_EQ(collection->getBitmapAt(2), c.get());
    EXPECT_EQ(collection->getBitmapAt(4), nullptr);
    EXPECT_EQ(collection->getBitmapAt(-1), nullptr);

    EXPECT_EQ(collection->getCurrentBitmap(), nullptr);
    collection->selectBitmap(1);
    EXPECT_EQ(collection->getCurrentBitmap(), b.get());
    // Selecting past the end leaves no current bitmap; the earlier selection does not stay in
    // force.
    collection->selectBitmap(7);
    EXPECT_EQ(collection->getCurrentBitmap(), nullptr);

    // A clone shares the bitmaps and the selection, and keeps them alive on its own.
    collection->selectBitmap(2);
    OPtr<UBitmapCollection> copy = adoptRef(static_cast<UBitmapCollection*>(collection->clone()));
    // With the original and the local pointer to c both gone, the copy alone keeps its selected
    // bitmap alive.
    collection = nullptr;
    c = nullptr;
    EXPECT_EQ(copy->getCurrentBitmap()->getWidth(), 4);
    EXPECT_EQ(copy->getBitmapByName("fader"), b.get());
}

// An id list ends at its first 0, so { 5, 6, 0, 7 } gives two bitmaps and 7 is not used. The other
// constructor takes a first id and a count: 100 and 3 give 100, 101 and 102.
TEST_F(BitmapCollectionTest, ResourceBitmapsComeFromAnIdListWithoutNames)
{
    const int32 ids[] = { 5, 6, 0, 7 };
    OPtr<UBitmapCollection> collection = adoptRef(new UBitmapCollection(ids, nullptr));
    ASSERT_EQ(collection->getBitmapCount(), 2);
    auto* current = dynamic_cast<UBitmapResource*>(collection->getCurrentBitmap());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->getResourceId(), 5);
    // Bitmaps made from ids have no names at all, so even the empty name finds none of them.
    EXPECT_EQ(collection->getBitmapByName(""), nullptr);

    OPtr<UBitmapCollection> range = adoptRef(new UBitmapCollection(100, 3, nullptr));
    ASSERT_EQ(range->getBitmapCount(), 3);
    EXPECT_EQ(static_cast<UBitmapResource*>(range->getBitmapAt(2))->getResourceId(), 102);
    // The program has no bitmap resources of those numbers: the bitmaps stay invalid.
    EXPECT_FALSE(range->getBitmapAt(0)->isValid());
}

TEST_F(BitmapCollectionTest, SkinCollectionFollowsTheSkinByItsOwnCopyOfTheName)
{
    FakeSkin skin;
    char name[] = "meters";
    OPtr<USkinBitmapCollection> collection = adoptRef(new USkinBitmapCollection(name));
    // The caller's text may change after construction.
    std::strcpy(name, "xxxxxx");
    // Without a "meters" entry in the skin the collection is empty and refuses a selection, even
    // of position 0.
    EXPECT_FALSE(collection->isValid());
    EXPECT_EQ(collection->getBitmapCount(), 0);
    EXPECT_FALSE(collection->selectBitmap(0));

    OPtr<UBitmap> peak = bitmap("peak");
    OPtr<UBitmapCollection> meters = adoptRef(new UBitmapCollection(peak.get(), "peak"));
    skin.collections["meters"] = meters.get();
    skin.reload();
    ASSERT_TRUE(collection->isValid());
    EXPECT_EQ(collection->getBitmapByName("peak"), peak.get());
    // The first bitmap is current after the reload, although the selection tried earlier was
    // refused.
    EXPECT_EQ(collection->getCurrentBitmap(), peak.get());

    // The clone follows the skin by itself under the same name, so the next reload changes both.
    OPtr<USkinBitmapCollection> copy = adoptRef(static_cast<USkinBitmapCollection*>(collection->clone()));
    EXPECT_EQ(copy->getBitmapAt(0), peak.get());

    // A skin without the collection leaves both empty again.
    skin.collections.clear();
    skin.reload();
    EXPECT_FALSE(collection->isValid());
    EXPECT_FALSE(copy->isValid());
    EXPECT_STREQ(copy->getName().narrowText(), "meters");
}

// The name is looked up when the bitmap is made and again on each reload. Until it is found, the
// bitmap has width 0 and draw returns false without drawing.
TEST_F(BitmapCollectionTest, SkinBitmapIsInvalidUntilAReloadBringsItsName)
{
    FakeSkin skin;
    OPtr<USkinBitmap> knob = adoptRef(new USkinBitmap("knob"));
    LoggingDevice device(log);
    EXPECT_FALSE(knob->isValid());
    EXPECT_EQ(knob->getWidth(), 0);
    EXPECT_FALSE(knob->draw(device, Rect(0, 0, 4, 4), Rect(0, 0, 4, 4), 0));
    EXPECT_TRUE(log.empty());

    OPtr<UBitmap> first = adoptRef(new UBitmap(Point(6, 6), 0));
    // The opacity is set on the skin's bitmap and read back through the USkinBitmap, which answers
    // for its target.
    first->setOpacity(0.5);
    skin.bitmaps["knob"] = first.get();
    skin.reload();
    EXPECT_TRUE(knob->isValid());
    EXPECT_EQ(knob->getResolvedBitmap(), first.get());
    EXPECT_EQ(knob->getOpacity(), 0.5);

    // A reloaded skin without the name keeps the old bitmap; one with it brings the new.
    skin.bitmaps.clear();
    skin.reload();
    // This differs from USkinBitmapCollection, which becomes empty when its name is missing after
    // a reload.
    EXPECT_EQ(knob->getUnderlyingBitmap(), first.get());
    OPtr<UBitmap> second = bitmap("second");
    skin.bitmaps["knob"] = second.get();
    skin.reload();
    EXPECT_TRUE(knob->draw(device, Rect(0, 0, 4, 4), Rect(1, 1, 5, 5), 0));
    EXPECT_EQ(log, DrawLog { "second 0,0,4,4 -> 1,1,5,5" });

    // Made while the skin has the name: valid at once.
    OPtr<USkinBitmap> again = adoptRef(new USkinBitmap("knob"));
    EXPECT_EQ(again->getDelegate(), second.get());
}

// No FakeSkin is made here, so there is nothing to resolve the name with. Construction and reload
// must both cope with that and leave the bitmap invalid.
TEST_F(BitmapCollectionTest, SkinBitmapsWithoutASkinHolderStayEmpty)
{
    OPtr<USkinBitmap> knob = adoptRef(new USkinBitmap("knob"));
    USkinReloadListener::notifySkinReloaded();
    EXPECT_FALSE(knob->isValid());
}

// A listener that destroys another one while the reload is being told.
class Destroyer : public USkinReloadListener {
public:
    void onSkinReloaded() override
    {
        ++told;
        victim = nullptr;
    }
    int told = 0;
    // Holds the sole reference to the victim, so clearing it destroys a registered listener inside
    // the callback.
    OPtr<USkinBitmap> victim;
};

// The destroyer is made first, then the victim and the survivor. When told, it removes the victim
// in the middle of the round, so the notification has to cope with a list that shrinks under it
// and still reach the survivor.
TEST_F(BitmapCollectionTest, ListenersMayGoWhileAReloadIsTold)
{
    FakeSkin skin;
    Destroyer destroyer;
    destroyer.victim = adoptRef(new USkinBitmap("knob"));
    OPtr<USkinBitmap> survivor = adoptRef(new USkinBitmap("knob"));
    OPtr<UBitmap> knob = bitmap("knob");
    skin.bitmaps["knob"] = knob.get();
    skin.reload();
    EXPECT_EQ(destroyer.told, 1);
    EXPECT_FALSE(destroyer.victim);
    EXPECT_EQ(survivor->getDelegate(), knob.get());
}

// Gives a preset answer: true claims the drawing as done, false leaves it to the bitmap.
class FixedPainter : public IBitmapPainter {
public:
    bool draw(UBitmap&, UDrawDevice&, const Rect&, const Rect&, int16) override
    {
        ++calls;
        return answer;
    }
    bool answer = true;
    int calls = 0;
};

TEST_F(BitmapCollectionTest, AnimatedBitmapLetsItsPainterDrawFirst)
{
    OPtr<UBitmap> frame = bitmap("frame");
    OPtr<UAnimatedBitmap> animated = adoptRef(new UAnimatedBitmap(frame.get()));
    FixedPainter painter;
    animated->setPainter(&painter);
    LoggingDevice device(log);
    EXPECT_TRUE(animated->draw(device, Rect(0, 0, 4, 4), Rect(0, 0, 4, 4), 0));
    EXPECT_TRUE(log.empty());
    painter.answer = false;
    // The painter is asked on this draw too, so its calls reach 2, but its refusal lets the frame
    // draw itself.
    animated->draw(device, Rect(0, 0, 4, 4), Rect(0, 0, 4, 4), 0);
    EXPECT_EQ(painter.calls, 2);
    EXPECT_EQ(log, DrawLog { "frame 0,0,4,4 -> 0,0,4,4" });
}

TEST_F(BitmapCollectionTest, OpacityScopeGivesTheSavedOpacityBack)
{
    OPtr<UBitmap> faded = bitmap("faded");
    faded->setOpacity(0.25);
    {
        // The inner block ends the scope before the next check, as the old opacity comes back with
        // the scope's destruction.
        BitmapOpacityScope scope(faded.get(), 0.75f);
        EXPECT_EQ(faded->getOpacity(), 0.75);
    }
    EXPECT_EQ(faded->getOpacity(), 0.25);
    // A null bitmap must be harmless both here and when the scope ends with the test.
    BitmapOpacityScope none(nullptr, 0.5f);
}

} // namespace
