#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/FUnknown.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/templates/TArray.h"
#include "base/modules/host/IProjectNotification.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

#include <array>

namespace Quillmark {
class IHostProjectRegistry;
class IHostTimeDisplaySelector;
class UMenu;
class IUpdateHandler;
namespace TrackMixer {
class IMixerObject;
class ITrackNode;
} // namespace TrackMixer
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
    // (kAllTracks), entering folders when includeFolders is; any other kind matches no
    // track. False without a current project whose tracks can be walked.
    bool collectTracks(Quillmark::TArray<Quillmark::IPtr<KIV_Track>>& tracks, Quillmark::int32 kind, bool includeFolders);
    // The same for the tracks inside node (a folder's track node).
    void collectTracksUnder(Quillmark::TrackMixer::ITrackNode& node, Quillmark::TArray<Quillmark::IPtr<KIV_Track>>& tracks,
        Quillmark::int32 kind, bool includeFolders);
    // A KIV_MarkerTrack for kind 5, a KIV_FolderTrack for kind 6, else a KIV_Track.
    static Quillmark::OPtr<KIV_Track> createTrack(
        Quillmark::FUnknown* hostContext, Quillmark::TrackMixer::ITrackNode* track, Quillmark::int32 kind);

    // The lookups of single host questions (KIV_ModelLookups.cpp); each keeps nothing and
    // gives its neutral answer when the host lacks what it asks.

    // One place of the console's remote mapping of a plug-in.
    class PluginAssignData : public Quillmark::FObject {
        QM_CLASS(PluginAssignData, FObject)
    public:
        Quillmark::String name;
        Quillmark::IPtr<Quillmark::FUnknown> parameter;
        Quillmark::int32 slot = 0;
        Quillmark::int32 kind = 0;
        Quillmark::int32 value = 0;
    };

    // The time format codes of the panel: 0 bars and beats, 1 seconds, 2 timecode, 3 and 4
    // feet and frames (16 mm and 35 mm), 5 samples, 6 user.
    static constexpr Quillmark::int32 kTimeFormatCount = 7;
    // The product name of the console's remote mappings, and their slots and layers.
    static constexpr const Quillmark::char8* kMappingProduct = "VORDA";
    static constexpr Quillmark::int32 kMappingSlots = 256;
    static constexpr Quillmark::int32 kMappingLayers = 3;

    // Steps selector from its minimum until it shows the format of code (the second of its
    // kind for codes 4 and 6; code 1 for codes outside 0 to 6); left at its maximum when it
    // has none.
    static void selectTimeFormat(Quillmark::IHostTimeDisplaySelector& selector, Quillmark::int32 code);
    // The host's time format as a code; 1 when anything is missing.
    Quillmark::int32 timeFormat();
    // The position that text reads as in the format of code; -1 when anything is missing.
    double textToPosition(const Quillmark::String& text, Quillmark::int32 code);
    bool positionToText(double position, Quillmark::int32 code, Quillmark::String& text);
    // The menus of the effect types of a channel's first insert slot and of its strip
    // slots, of the output buses of its first send and first direct routing slot, and of a
    // quick control's assignments (n from 0) of object.
    bool insertEffectMenu(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::IPtr<Quillmark::UMenu>& menu);
    bool gateEffectMenu(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::IPtr<Quillmark::UMenu>& menu);
    bool compressorEffectMenu(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::IPtr<Quillmark::UMenu>& menu);
    bool envShaperEffectMenu(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::IPtr<Quillmark::UMenu>& menu);
    bool saturatorEffectMenu(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::IPtr<Quillmark::UMenu>& menu);
    bool limiterEffectMenu(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::IPtr<Quillmark::UMenu>& menu);
    bool sendOutputMenu(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::IPtr<Quillmark::UMenu>& menu);
    bool directRoutingOutputMenu(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::IPtr<Quillmark::UMenu>& menu);
    bool quickControlMenu(Quillmark::TrackMixer::IMixerObject* object, Quillmark::int32 n,
        Quillmark::IPtr<Quillmark::UMenu>& menu);
    // The speakers of the destination that object's "outputBus" feeds; 0 when unknown.
    Quillmark::uint64 outputBusSpeakers(Quillmark::TrackMixer::IMixerObject* object);
    // The same for a send slot of channel.
    Quillmark::uint64 sendOutputBusSpeakers(
        Quillmark::TrackMixer::IMixerObject* channel, Quillmark::TrackMixer::IMixerObject* slot);
    // Appends a record per slot and layer of plugin's mapping (768), none without mapping.
    void collectPluginAssignments(
        Quillmark::TrackMixer::IMixerObject* plugin, Quillmark::TArray<Quillmark::IPtr<PluginAssignData>>& list);
    bool assignPluginParameter(Quillmark::TrackMixer::IMixerObject* plugin, Quillmark::FUnknown* parameter,
        Quillmark::int32 slot);

    Quillmark::TArray<Quillmark::IPtr<Observer>> observers { 0, 10 };

private:
    class ProjectListener;

    // Tells every observer of a copy of the list, each held for the walk: an observer that
    // removes itself, or another, misses nobody's call.
    void notify(KIV_Notification& notification);
    // Becomes, or stops being, a dependent of the current project's active marker track and
    // of the project.
    void dependOnProject(bool depend);
    // Stops being a dependent of the marker track watched so far and becomes one of track
    // (none when null).
    void watchMarkerTrack(Quillmark::IUpdateHandler& updates, Quillmark::FUnknown* track);
    // The project's active marker track, or null.
    Quillmark::FUnknown* activeMarkerTrack() const;
    // The effect-type menu of the strip slot of that name.
    bool stripEffectMenu(Quillmark::TrackMixer::IMixerObject* channel, const Quillmark::char8* slot,
        Quillmark::IPtr<Quillmark::UMenu>& menu);
    // The speakers of the destination of routed's routing test, with the place n in the
    // output-bus menu.
    Quillmark::uint64 destinationSpeakers(Quillmark::FUnknown* routed, Quillmark::int32 n);
    void walkTracks(Quillmark::TrackMixer::ITrackNode& node, Quillmark::TArray<Quillmark::IPtr<KIV_Track>>& tracks,
        Quillmark::int32 kind, bool includeFolders);

    Quillmark::IPtr<Quillmark::FUnknown> m_hostContext;
    Quillmark::OPtr<ProjectListener> m_listener;
    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projects;
    Quillmark::FUnknown* m_project = nullptr;
    // The marker track the model is a dependent of, held so that it can be left after the
    // project made another one active.
    Quillmark::IPtr<Quillmark::FUnknown> m_markerTrack;
    bool m_dependent = false;
};

// The choices of object's list value name (of its first child "Slot" with searchSlot) as a
// new menu in menu; false, leaving menu, when there is no such value or list. Separators
// are "~-~" items of tag 0; a disabled entry is a disabled item; while the list's flag is
// false the first ordinary entry, depth first, gets tag 0.
bool buildValueMenu(Quillmark::TrackMixer::IMixerObject* object, Quillmark::IPtr<Quillmark::UMenu>& menu,
    const Quillmark::char8* name, bool searchSlot);
// The position of the item of tag value in menu, counted from 0 and from 0 again after each
// separator; an item inside a sub-menu counts as its place there plus 1. False when no item
// has the tag (position unchanged).
bool findValueMenuPosition(Quillmark::UMenu& menu, Quillmark::int32 value, Quillmark::int32& position);
// Sets object's "soundshelfPresetSyncronous" to state, notifying; false without it.
bool setSoundshelfPresetSync(Quillmark::TrackMixer::IMixerObject* object, Quillmark::int32 state);
