/*
 * Checks how a KIV_Model collects the channels and tracks of a project and how it passes project,
 * track and marker changes on to its observers. Changes reach observers only between
 * projectActivated and projectDeactivated, so the cases add observers, activate, let the host
 * report a change and then compare a shared log. Two helpers turn collected channels and tracks
 * into plain strings and numbers in the order found. The rest checks that the model lets go of the
 * host when it is deactivated or destroyed, and where a track takes its values from.
 */
#include "extension/model/tests/ProjectRig.h"

#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_FolderTrack.h"
#include "extension/model/KIV_MarkerTrack.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_NotificationProject.h"
#include "extension/model/KIV_Track.h"

#include "host/core/HostProjectServices.h"

#include "base/core/string/String.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Quillmark;
using namespace ModelTest;

namespace {

// An observer that logs what it is told and may act while it is told.
class LoggingObserver final : public FObject, public KIV_Model::Observer {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The log is held by reference and shared by the observers of a case, so it has to outlive
    // them; the cases declare it first for that reason.
    LoggingObserver(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The observer interface is answered here and any other request goes on to FObject.
        if (answerInterface<KIV_Model::Observer>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void onNotification(KIV_Notification& notification) override
    {
        // The entry is written before onCall runs, so an observer that removes itself in the call
        // is still in the log. Whoever sets such a call must hold a reference of their own, or the
        // object could go while its function runs.
        m_log.push_back(m_name + " " + notification.getClassName());
        if (onCall)
            onCall();
    }

    std::function<void()> onCall;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// Plain copies of what a KIV_Channel reports, so the results stay valid after the channel objects
// are released.
struct CollectedChannel {
    std::string title;
    int32 kind;
    int32 index;
};

std::vector<CollectedChannel> collect(KIV_Model& model, int32 kind)
{
    TArray<IPtr<KIV_Channel>> channels;
    model.collectChannels(kind, channels);
    std::vector<CollectedChannel> found;
    for (const IPtr<KIV_Channel>& channel : channels) {
        // The title comes from the host's object, while kind and index come from the model's
        // wrapper around it.
        String title(channel->hostObject()->getTitle());
        title.toMultiByte(kCodePageUtf8);
        found.push_back({ title.narrowText(), channel->kind(), channel->index() });
    }
    return found;
}

std::vector<std::string> trackNames(KIV_Model& model, int32 kind, bool includeFolders)
{
    TArray<IPtr<KIV_Track>> tracks;
    // Success is expected for an empty result too, so a kind without tracks, or one that names no
    // kind, must still return true.
    EXPECT_TRUE(model.collectTracks(tracks, kind, includeFolders));
    std::vector<std::string> names;
    for (const IPtr<KIV_Track>& track : tracks) {
        String name;
        KIV_Value* value = track->value(KIV_Track::kName);
        // The buffer starts as all zeros, so a track without a name value gives an empty name
        // instead of stray characters.
        char16 text[IValue::kTextSize] = {};
        if (value)
            value->hostValue()->getText(text);
        name.assign(text);
        name.toMultiByte(kCodePageUtf8);
        names.push_back(std::string(name.narrowText()) + ":" + std::to_string(track->kind()) + ":"
            + track->getClassName());
    }
    return names;
}

class ProjectModel : public ::testing::Test {
protected:
    ProjectRig rig;
};

TEST_F(ProjectModel, ChannelsAreCollectedByExactKindAndNumberedByTheirCounters)
{
    rig.channel("In", "InputChannel");
    rig.channel("Drums");
    rig.channel("Bass");
    rig.channel("Reverb", "FxChannel");
    rig.channel("Main", "OutputChannel");
    // This type only begins like an audio channel's. It turns up in none of the lists below, since
    // types are matched as a whole.
    rig.channel("Odd", "AudioChannels");
    OPtr<KIV_Model> model = adoptRef(new KIV_Model(rig.context()));

    const struct {
        int32 kind;
        std::vector<std::string> expected;
    } cases[] = {
        { KIV_Model::kAllChannels, { "In:1:0", "Drums:0:0", "Bass:0:1", "Reverb:5:2", "Main:2:0" } },
        { KIV_Model::kAudioChannel, { "Drums:0:0", "Bass:0:1" } },
        { KIV_Model::kFxChannel, { "Reverb:5:0" } },
        { KIV_Model::kSynth, {} },
    };
    for (const auto& test : cases) {
        std::vector<std::string> found;
        for (const CollectedChannel& channel : collect(*model, test.kind))
            found.push_back(channel.title + ":" + std::to_string(channel.kind) + ":" + std::to_string(channel.index));
        EXPECT_EQ(found, test.expected) << "kind " << test.kind;
    }
}

TEST_F(ProjectModel, ObserversHearProjectTrackAndMarkerChangesAndMayLeaveWhileTold)
{
    std::vector<std::string> log;
    OPtr<KIV_Model> model = adoptRef(new KIV_Model(rig.context()));
    EXPECT_EQ(model->currentProject(), rig.project()) << "the active project is known at once";
    OPtr<LoggingObserver> first = adoptRef(new LoggingObserver("first", log));
    OPtr<LoggingObserver> second = adoptRef(new LoggingObserver("second", log));
    model->observers.add(IPtr<KIV_Model::Observer>(first.get()));
    model->observers.add(IPtr<KIV_Model::Observer>(second.get()));

    // Knowing the project is not yet listening to it: the model was made with the project active,
    // but this change must not reach the observers.
    rig.host.projectServices().tracksChanged();
    EXPECT_TRUE(log.empty()) << "no dependent of the project before it is activated";

    model->projectActivated(rig.project());
    // Set after the activation, so first hears that one undisturbed and leaves during the track
    // change. The local pointer keeps it alive once the model drops its reference.
    first->onCall = [&] { model->observers.remove(IPtr<KIV_Model::Observer>(first.get())); };
    rig.host.projectServices().tracksChanged();
    rig.host.projectServices().markersChanged(rig.host.project().activeMarkerTrack());
    // The activation and the track change reach both, although first removes itself in the middle
    // of the second: second must not be skipped because the list shrank. The marker change then
    // finds only second.
    EXPECT_EQ(log, (std::vector<std::string> { "first KIV_NotificationProject", "second KIV_NotificationProject", "first KIV_NotificationTrack", "second KIV_NotificationTrack", "second KIV_NotificationMarker" }));

    log.clear();
    OPtr<hostsim::HostProject> other = adoptRef(new hostsim::HostProject("Other"));
    // The model must compare the project it is given with its current one; otherwise closing any
    // project would end the listening to the active one.
    model->projectDeactivated(static_cast<IHostProject*>(other.get()));
    EXPECT_TRUE(log.empty()) << "another project's deactivation tells nobody";
    EXPECT_EQ(model->currentProject(), rig.project());

    model->projectDeactivated(rig.project());
    // The remaining observer is told of the deactivation itself, and only after that is the model
    // silent.
    EXPECT_EQ(log, std::vector<std::string> { "second KIV_NotificationProject" });
    EXPECT_EQ(model->currentProject(), nullptr);
    log.clear();
    rig.host.projectServices().tracksChanged();
    EXPECT_TRUE(log.empty()) << "no dependent after the deactivation";
}

// When the tracks change the model follows the project's active marker track and leaves the
// one that was active before: that one would otherwise keep the model as its dependent, also
// after the model went.
TEST_F(ProjectModel, TheModelFollowsTheActiveMarkerTrackAndLeavesTheOldOne)
{
    std::vector<std::string> log;
    // Held here: the project lets go of the marker track that is no longer active.
    const IPtr<hostsim::HostTrackNode> first(&rig.host.project().activeMarkerTrack());
    // Added to the project but not yet active, so the activation below still finds the first
    // marker track.
    hostsim::HostTrackNode& second = rig.host.project().tracks().addTrackOfKind("marker", "Second");
    OPtr<KIV_Model> model = adoptRef(new KIV_Model(rig.context()));
    OPtr<LoggingObserver> observer = adoptRef(new LoggingObserver("observer", log));
    model->observers.add(IPtr<KIV_Model::Observer>(observer.get()));
    model->projectActivated(rig.project());
    rig.host.project().setActiveMarkerTrack(second);
    // The model looks up the active marker track again when it hears this, so the report has to
    // come after the switch.
    rig.host.projectServices().tracksChanged();
    // Drops the entries of the activation and the track change, which are not what is checked
    // here.
    log.clear();
    rig.host.projectServices().markersChanged(*first);
    EXPECT_TRUE(log.empty()) << "the marker track that is no longer active";
    rig.host.projectServices().markersChanged(second);
    EXPECT_EQ(log, std::vector<std::string> { "observer KIV_NotificationMarker" });
    model->projectDeactivated(rig.project());
    log.clear();
    rig.host.projectServices().markersChanged(second);
    EXPECT_TRUE(log.empty()) << "no dependent after the deactivation";
    // The first track can become active again because the pointer above has held it all along.
    rig.host.project().setActiveMarkerTrack(*first);
}

TEST_F(ProjectModel, TheModelListensToTheHostsProjectsForItsLife)
{
    // Compared against a count taken beforehand, so listeners that the host already has do not
    // matter.
    const int before = rig.host.projects().countNotifications();
    {
        OPtr<KIV_Model> model = adoptRef(new KIV_Model(rig.context()));
        EXPECT_EQ(rig.host.projects().countNotifications(), before + 1);
        // Activated and deliberately not deactivated: the end of the block destroys the model
        // while it still listens to the project, so its destruction has to undo that as well.
        model->projectActivated(rig.project());
    }
    EXPECT_EQ(rig.host.projects().countNotifications(), before);
    // Has no expectation of its own. A model left behind as a dependent would be called here after
    // its end.
    rig.host.projectServices().tracksChanged();
}

TEST_F(ProjectModel, TracksAreCollectedByKindWithAndWithoutTheirFolders)
{
    hostsim::HostTrackNode& tracks = rig.host.project().tracks();
    rig.channel("Drums");
    hostsim::HostTrackNode& outer = tracks.addFolder("Outer");
    // Goes into the folder, while Drums lands at the top level. With Inner inside Outer the tree
    // is two folders deep.
    rig.mixer().addChannel("Keys", "MidiChannel", 0, &outer);
    hostsim::HostTrackNode& inner = outer.addFolder("Inner");
    inner.addTrackOfKind("marker", "Deep Markers");
    tracks.addTrackOfKind("tempo", "Tempo");
    OPtr<KIV_Model> model = adoptRef(new KIV_Model(rig.context()));

    // Without includeFolders only the top level is read: a folder counts as a track of kind 6 and
    // its contents are left out.
    EXPECT_EQ(trackNames(*model, KIV_Model::kAllTracks, false),
        (std::vector<std::string> { "Drums:0:CmObject", "Outer:6:KIV_FolderTrack", "Tempo:9:CmObject" }));
    // With includeFolders the folders are replaced by what they contain, at any depth and in tree
    // order, so neither Outer nor Inner is listed. Marker and folder tracks have classes of their
    // own; the others here report CmObject.
    EXPECT_EQ(trackNames(*model, KIV_Model::kAllTracks, true),
        (std::vector<std::string> {
            "Drums:0:CmObject", "Keys:1:CmObject", "Deep Markers:5:KIV_MarkerTrack", "Tempo:9:CmObject" }));
    // Inner is a folder too, but it is missing because the search stops at Outer, which already
    // matches.
    EXPECT_EQ(trackNames(*model, KIV_Model::kFolderTrack, true), std::vector<std::string> { "Outer:6:KIV_FolderTrack" })
        << "a matching folder is not entered";
    EXPECT_EQ(trackNames(*model, KIV_Model::kMarkerTrack, true),
        std::vector<std::string> { "Deep Markers:5:KIV_MarkerTrack" });
    // Deep Markers lies two folders down and is not reached, so the active marker track is given
    // instead. The search above did find a marker track, and there the active one is not added.
    EXPECT_EQ(trackNames(*model, KIV_Model::kMarkerTrack, false),
        std::vector<std::string> { "Markers:5:KIV_MarkerTrack" })
        << "without marker tracks the project's active one stands in";
    for (int32 kind : { -1, KIV_Model::kAllTracks + 1, 1000 })
        EXPECT_TRUE(trackNames(*model, kind, true).empty()) << "kind " << kind << " names no track kind";
}

TEST_F(ProjectModel, ATrackReadsItsValuesFromItsChannelFirst)
{
    hostsim::HostMixerObject& drums = rig.channel("Drums");
    drums.setTitle("Drums");
    // The host numbers the channels of its tracks; this one is renumbered.
    ASSERT_NE(drums.value("mixerIndex"), nullptr);
    // Given a number that its place among the channels would not produce, so the 7 read below must
    // come from this value.
    drums.value("mixerIndex")->setValue(7);
    hostsim::HostTrackNode& plain = rig.host.project().tracks().addTrackOfKind("video", "Video");
    // Stands for a track that offers no values at all, next to one that has a channel.
    plain.withholdValues();
    OPtr<KIV_Model> model = adoptRef(new KIV_Model(rig.context()));
    TArray<IPtr<KIV_Track>> tracks;
    ASSERT_TRUE(model->collectTracks(tracks, KIV_Model::kAllTracks, true));
    ASSERT_EQ(tracks.count(), 2);
    KIV_Track& drumsTrack = *tracks.at(0);
    // The count is that of the places, not of the values found: record enable is counted although
    // it is null, so a value has to be checked before use.
    EXPECT_EQ(drumsTrack.countValues(), KIV_Track::kValueCount);
    // The same object as the channel's, not a copy, so a change made through the track is one to
    // the channel.
    EXPECT_EQ(drumsTrack.value(KIV_Track::kMute)->hostValue(), static_cast<IValue*>(drums.value("mute")));
    EXPECT_EQ(drumsTrack.value(KIV_Track::kRecordEnable), nullptr);
    EXPECT_EQ(drumsTrack.getMixerIndex(), 7);
    EXPECT_EQ(tracks.at(1)->countValues(), 0);
    // Without values the index falls back to 0, which looks the same as a channel numbered 0.
    EXPECT_EQ(tracks.at(1)->getMixerIndex(), 0);
}

} // namespace
