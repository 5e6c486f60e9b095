#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/templates/TArray.h"
#include "base/modules/host/IProjectNotification.h"
#include "base/objects/object/CmObject.h"

#include <array>

namespace Quillmark {
class IHostProjectRegistry;
class IUpdateHandler;
namespace TrackMixer {
class ITrackNode;
}
} // namespace Quillmark

class KIV_Channel;
class KIV_Notification;
class KIV_Track;

// The extension's view of the host project. It keeps no copy of the project: it follows
// the host's project notifications, tells its observers when the project, its tracks or its
// markers change, and builds on request the light objects through which the extension
// reaches the host's mixer channels (KIV_Channel) and tracks (KIV_Track). Made with a host
// context; reference counted. Main thread only; no lock.
//
// While a project is current after projectActivated, the model is a dependent of the
// project and of its active marker track through the host's update handler. The host is told
// of projects through the model's listener, a small object of its own that the host may
// hold: it forwards to the model while the model lives, and the model's end removes it.
class KIV_Model : public Quillmark::CmObject {
    QM_CLASS(KIV_Model, CmObject)
public:
    // Told of every change the model sees. Users add and remove their observers in
    // observers themselves; the model only walks the list.
    class Observer : public Quillmark::FUnknown {
    public:
        static constexpr Quillmark::FUID iid { 0x963AF41E, 0x9AC04DE0, 0x9E8F915F, 0x2DF82392 };

        // notification lives for the call only.
        virtual void onNotification(KIV_Notification& notification) = 0;

    protected:
        ~Observer() = default;
    };

    // The channel kinds, each the index of its identifier in kChannelKinds.
    static constexpr Quillmark::int32 kAudioChannel = 0;
    static constexpr Quillmark::int32 kInputChannel = 1;
    static constexpr Quillmark::int32 kOutputChannel = 2;
    static constexpr Quillmark::int32 kFxChannel = 5;
    static constexpr Quillmark::int32 kSynth = 6;
    static constexpr Quillmark::int32 kSamplerChannel = 9;
    // Every channel kind, for collectChannels.
    static constexpr Quillmark::int32 kAllChannels = 10;
    static constexpr std::array<const Quillmark::char8*, kAllChannels> kChannelKinds { "AudioChannel", "InputChannel",
        "OutputChannel", "GroupChannel", "VCAChannel", "FxChannel", "Synth", "Rewire", "MidiChannel",
        "SamplerChannel" };
    // Every track kind, for collectTracks (KIV_Track::kKinds has the 18 names).
    static constexpr Quillmark::int32 kAllTracks = 18;
    static constexpr Quillmark::int32 kMarkerTrack = 5;
    static constexpr Quillmark::int32 kFolderTrack = 6;
    // The update handler's message that an object was destroyed.
    static constexpr Quillmark::int32 kDestroyed = 2;

    // Takes the active project as the current one and listens to the host's projects when
    // the host offers its project access.
    explicit KIV_Model(Quillmark::FUnknown* hostContext);
    ~KIV_Model() override;

    // Answers IProjectNotification with its listener, besides the ids of CmObject.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The project followed; null when none is current. No reference for the caller.
    Quillmark::FUnknown* currentProject() const { return m_project; }
    Quillmark::FUnknown* hostContext() const { return m_hostContext.get(); }

    // The project notifications, in the slot order of IProjectNotification: a closed
    // project is deactivated, a change does nothing, and a project may always close.
    void projectActivated(Quillmark::FUnknown* project);
    // Only the current project is deactivated; any other changes nothing.
    void projectDeactivated(Quillmark::FUnknown* project);

    // The update handler's notification: a track list change (the changed object's track
    // node flags ITrackNode::kTracksChanged) and a marker change (it answers IMarkerChange).
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

    // Appends a new KIV_Channel for every child of the host's "Mixer" of kind (0 to 9) or of
    // every kind (kAllChannels), in mixer order; the model keeps none.
    void collectChannels(Quillmark::int32 kind, Quillmark::TArray<Quillmark::IPtr<KIV_Channel>>& channels);
    // Appends a track object for every track of kind (0 to 17) or of every kind
    // (kAllTracks), entering folders when includeFolders is; false without a current project
    // whose tracks can be walked.
    bool collectTracks(Quillmark::TArray<Quillmark::IPtr<KIV_Track>>& tracks, Quillmark::int32 kind, bool includeFolders);
    // A KIV_MarkerTrack for kind 5, a KIV_FolderTrack for kind 6, else a KIV_Track.
    static Quillmark::OPtr<KIV_Track> createTrack(
        Quillmark::FUnknown* hostContext, Quillmark::TrackMixer::ITrackNode* track, Quillmark::int32 kind);

    Quillmark::TArray<Quillmark::IPtr<Observer>> observers { 0, 10 };

private:
    class ProjectListener;

    // Tells every observer of a copy of the list, each held for the walk: an observer that
    // removes itself, or another, misses nobody's call.
    void notify(KIV_Notification& notification);
    // Becomes, or stops being, a dependent of the current project's active marker track and
    // of the project.
    void dependOnProject(bool depend);
    // The project's active marker track, or null.
    Quillmark::FUnknown* activeMarkerTrack() const;
    void walkTracks(Quillmark::TrackMixer::ITrackNode& node, Quillmark::TArray<Quillmark::IPtr<KIV_Track>>& tracks,
        Quillmark::int32 kind, bool includeFolders);

    Quillmark::IPtr<Quillmark::FUnknown> m_hostContext;
    Quillmark::OPtr<ProjectListener> m_listener;
    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projects;
    Quillmark::FUnknown* m_project = nullptr;
    bool m_dependent = false;
};
