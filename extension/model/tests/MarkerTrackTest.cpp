/*
 * Runs marker track operations against a simulated project and checks the events they leave as
 * well as the host's record of what was done. The tests change the host's tracks and events,
 * collect the tracks through the model, then act on the collected track. The texts compared with
 * the record fix the order of the host calls, so reordering calls in the model can fail a test
 * even when the events end up the same.
 */
#include "extension/model/tests/ProjectRig.h"

#include "extension/model/KIV_CycleMarker.h"
#include "extension/model/KIV_Marker.h"
#include "extension/model/KIV_MarkerTrack.h"
#include "extension/model/KIV_Model.h"

#include "host/tracks/HostEditService.h"
#include "host/core/HostProjectServices.h"
#include "host/objects/HostRecord.h"
#include "host/transport/HostTransport.h"
#include "host/tracks/HostMarkerEvent.h"

#include "base/core/string/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using namespace ModelTest;
using hostsim::HostTrackNode;

namespace {

class MarkerTracks : public ::testing::Test {
protected:
    // The marker tracks of the project, entering folders.
    void collectMarkerTracks(TArray<IPtr<KIV_Track>>& tracks)
    {
        // The model is released on return; the tracks stay alive through the references in the
        // array. If the project's tree has no marker track, the list holds the active one alone,
        // which is how tests that add no track reach markers at index 0.
        OPtr<KIV_Model> model = adoptRef(new KIV_Model(rig.context()));
        model->collectTracks(tracks, KIV_Model::kMarkerTrack, true);
    }
    KIV_MarkerTrack& markerTrack(TArray<IPtr<KIV_Track>>& tracks, int32 index)
    {
        // The cast is unchecked; it holds because the list was collected for marker tracks alone.
        return static_cast<KIV_MarkerTrack&>(*tracks.at(index));
    }
    // The record's lines from the first that starts with prefix.
    std::vector<std::string> recordFrom(const std::string& prefix)
    {
        const std::vector<std::string>& lines = rig.host.record().lines();
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            // From the first match on, each line is taken whatever it starts with, so an
            // unexpected call in between shows up in the comparison. Without a match the result is
            // empty.
            if (!found.empty() || line.rfind(prefix, 0) == 0)
                found.push_back(line);
        }
        return found;
    }

    // Declared before markers, which refers to a track inside it and is initialised from it.
    ProjectRig rig;
    HostTrackNode& markers = rig.host.project().activeMarkerTrack();
};

TEST_F(MarkerTracks, SelectedMarkersMoveToTheCursorAsOneNamedStep)
{
    // The markers at 10, 14 and 30 are selected, the one at 50 is not.
    for (double position : { 10.0, 14.0, 30.0, 50.0 })
        markers.addEvent("marker", position, int32(position)).select(nullptr, position < 40);
    rig.host.projectServices().transport().setCursorPosition(100);
    TArray<IPtr<KIV_Track>> tracks;
    collectMarkerTracks(tracks);
    ASSERT_EQ(tracks.count(), 1);
    ASSERT_TRUE(markerTrack(tracks, 0).moveMarkersToCursor());
    std::vector<double> positions;
    for (int index = 0; index < 4; ++index)
        positions.push_back(markers.event(index)->position());
    // The first selected marker goes to the cursor and sets the distance for the others: 100 - 10
    // = 90, so 14 becomes 104 and 30 becomes 120. The gaps between them are kept, and 50 stays
    // where it is.
    EXPECT_EQ(positions, (std::vector<double> { 100, 104, 120, 50 }));
    EXPECT_TRUE(rig.host.record().contains(
        "undo step Move Markers To Cursor: move 10 to 100; move 14 to 104; move 30 to 120"));
}

TEST_F(MarkerTracks, RemovingWithoutSelectionDoesNothing)
{
    markers.addEvent("marker", 5, 1);
    TArray<IPtr<KIV_Track>> tracks;
    collectMarkerTracks(tracks);
    // The refusal must not leave an edit pending either, or the user would get an undo step that
    // does nothing.
    EXPECT_FALSE(markerTrack(tracks, 0).removeMarkers());
    EXPECT_EQ(rig.host.projectServices().edits().countPending(), 0);
    markers.event(0)->select(nullptr, true);
    EXPECT_TRUE(markerTrack(tracks, 0).removeMarkers());
    EXPECT_EQ(markers.countEvents(), 0);
}

TEST_F(MarkerTracks, RenumberingCountsOnlyTheMarkersOfItsKind)
{
    // All events share position 0, so the order in which they were added is what decides the new
    // numbers.
    const struct {
        const char* kind;
        int32 id;
    } events[] = { { "range", 9 }, { "marker", 7 }, { "range", 8 }, { "marker", 3 }, { "marker", 5 } };
    for (const auto& event : events)
        markers.addEvent(event.kind, 0, event.id);
    TArray<IPtr<KIV_Track>> tracks;
    collectMarkerTracks(tracks);
    ASSERT_TRUE(markerTrack(tracks, 0).reassignMarkerIDs(false));
    std::vector<int32> ids;
    for (int index = 0; index < 5; ++index)
        ids.push_back(markers.event(index)->id());
    // The position markers 7, 3 and 5 become 1, 2 and 3 in track order, not in the order of their
    // old numbers; the ranges keep 9 and 8.
    EXPECT_EQ(ids, (std::vector<int32> { 9, 1, 8, 2, 3 }));
    EXPECT_TRUE(rig.host.record().contains(
        "undo step Reassign Position Marker IDs: number 7 as 1; number 3 as 2; number 5 as 3"));

    TArray<IPtr<KIV_Marker>> collected;
    ASSERT_TRUE(collectActiveMarkers(rig.context(), rig.project(), collected, false));
    // Unlike the renumbering, collecting with false takes both kinds, so the indexes match those
    // of the events.
    ASSERT_EQ(collected.count(), 5);
    EXPECT_TRUE(collected.at(0)->isTypeOf("KIV_CycleMarker", false));
    EXPECT_FALSE(collected.at(1)->isTypeOf("KIV_CycleMarker", true));
    EXPECT_EQ(collected.at(1)->getID(), 1);
    // Selecting the collected marker has to reach the host's event of the same index and no other.
    collected.at(1)->select(true, true);
    EXPECT_TRUE(markers.event(1)->isSelected());
    EXPECT_FALSE(markers.event(0)->isSelected());
}

// A marker reads its start, a cycle marker's end, its name, its take as text and its colour
// from the host; a marker without a colour reports none.
TEST_F(MarkerTracks, AMarkerReadsItsDetailsFromTheHost)
{
    hostsim::HostMarkerEvent& cycle = markers.addEvent("range", 8, 1);
    cycle.setEnd(24);
    cycle.setName(u"Chorus");
    cycle.setAttributeText("User:STR_MATakeNo", "Take 7");
    cycle.setColour(0x3366CC);
    // The end is set although a position marker has none, to show that the marker does not pass it
    // on.
    markers.addEvent("marker", 30, 2).setEnd(99);
    TArray<IPtr<KIV_Marker>> collected;
    ASSERT_TRUE(collectActiveMarkers(rig.context(), rig.project(), collected, false));
    ASSERT_EQ(collected.count(), 2);
    const KIV_Marker& first = *collected.at(0);
    EXPECT_EQ(first.position(), 8);
    EXPECT_EQ(first.end(), 24);
    EXPECT_EQ(String(first.name()), String(u"Chorus"));
    String take;
    ASSERT_TRUE(first.attributeText("User:STR_MATakeNo", take));
    EXPECT_EQ(take, String("Take 7"));
    uint32 colour = 0;
    ASSERT_TRUE(first.colour(nullptr, colour));
    // The host's colour 0x3366CC comes back with the top byte set to FF.
    EXPECT_EQ(colour, 0xFF3366CCu);
    const KIV_Marker& second = *collected.at(1);
    EXPECT_EQ(second.end(), 30) << "a position marker ends at its start";
    EXPECT_TRUE(second.name().isEmpty());
    EXPECT_FALSE(second.attributeText("User:STR_MATakeNo", take));
    EXPECT_FALSE(second.colour(nullptr, colour)) << "neither the marker nor its track has a colour";
}

TEST_F(MarkerTracks, ActivatingAMarkerTrackInAFolderKeepsTheSelectionAsItWas)
{
    HostTrackNode& tracks = rig.host.project().tracks();
    HostTrackNode& folder = tracks.addFolder("Folder");
    // Two folders deep, and still first in the collected list, because folders are entered where
    // they stand. The list is then Deep, First, Second, Third at 0 to 3.
    HostTrackNode& deep = folder.addFolder("Deeper").addTrackOfKind("marker", "Deep");
    HostTrackNode& first = tracks.addTrackOfKind("marker", "First");
    HostTrackNode& second = tracks.addTrackOfKind("marker", "Second");
    HostTrackNode& third = tracks.addTrackOfKind("marker", "Third");
    for (HostTrackNode* selected : { &first, &second, &third })
        selected->setSelected(true);
    TArray<IPtr<KIV_Track>> markerList;
    collectMarkerTracks(markerList);
    ASSERT_EQ(markerList.count(), 4);
    EXPECT_EQ(markerList.at(0)->hostTrack(), static_cast<TrackMixer::ITrackNode*>(&deep));
    // Drops the lines written by the selections above, so the record starts with the activation.
    rig.host.record().clear();
    markerTrack(markerList, 2).activate();
    // The whole selection is taken back, then Second alone is selected while the command runs.
    // Afterwards the earlier selection is restored in track order, First, Second, Third. Calls in
    // another order could run the command with several tracks selected.
    EXPECT_EQ(recordFrom("track select"),
        (std::vector<std::string> { "track select First = 0", "track select Second = 0", "track select Third = 0",
            "track select Second = 1", "track shown Second", "command run Marker/Activate Marker Track",
            "track select First = 1", "track shown First", "track select Second = 1", "track shown Second",
            "track select Third = 1", "track shown Third" }));
    for (HostTrackNode* selected : { &first, &second, &third })
        EXPECT_TRUE(selected->isSelected());
    EXPECT_FALSE(deep.isSelected());
    // The simulated command is recorded but does not switch the active track, so the state changes
    // only with the call below.
    EXPECT_FALSE(markerTrack(markerList, 2).isActive());
    rig.host.project().setActiveMarkerTrack(second);
    EXPECT_TRUE(markerTrack(markerList, 2).isActive());
}

TEST_F(MarkerTracks, WithoutMarkerTracksTheActiveOneIsActivatedAlone)
{
    TArray<IPtr<KIV_Track>> tracks;
    collectMarkerTracks(tracks);
    // No marker track was added to the tree, so this single entry is the active one; in the test
    // above, where the tree has four, it is not listed beside them.
    ASSERT_EQ(tracks.count(), 1);
    EXPECT_EQ(tracks.at(0)->hostTrack(), static_cast<TrackMixer::ITrackNode*>(&markers));
    markerTrack(tracks, 0).activate();
    EXPECT_TRUE(rig.host.record().contains("command run Marker/Activate Marker Track"));
    EXPECT_FALSE(markers.isSelected()) << "selected for the command only";
    // It was the active track from the start, so this holds without the command having switched
    // anything.
    EXPECT_TRUE(markerTrack(tracks, 0).isActive());
}

TEST_F(MarkerTracks, SelectedMarkersMoveToAnotherTrack)
{
    HostTrackNode& target = rig.host.project().tracks().addTrackOfKind("marker", "Target");
    rig.host.project().setActiveMarkerTrack(rig.host.project().tracks().addTrackOfKind("marker", "Source"));
    // Read after the switch, so it is the new track; the fixture's markers still refers to the one
    // that was active before.
    HostTrackNode& source = rig.host.project().activeMarkerTrack();
    source.addEvent("marker", 1, 1).select(nullptr, true);
    source.addEvent("marker", 2, 2);
    TArray<IPtr<KIV_Track>> tracks;
    collectMarkerTracks(tracks);
    ASSERT_EQ(tracks.count(), 2);
    // A missing target is refused; the checks after the real move show that both markers were
    // still on the source.
    EXPECT_FALSE(markerTrack(tracks, 1).moveMarkersToTrack(nullptr));
    ASSERT_TRUE(markerTrack(tracks, 1).moveMarkersToTrack(&markerTrack(tracks, 0)));
    // The selected marker moves and keeps its id 1; the unselected one stays behind as the
    // source's one remaining event.
    EXPECT_EQ(source.countEvents(), 1);
    ASSERT_EQ(target.countEvents(), 1);
    EXPECT_EQ(target.event(0)->id(), 1);
}

} // namespace
