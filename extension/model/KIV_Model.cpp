/*
 * Presents the host's mixer channels and project tracks as model objects, and turns host events
 * into notifications for the observers. The host calls the nested listener, which passes project
 * changes on to the model. Once a project is activated, the model also registers as a dependent of
 * it and of its active marker track, and update() then reports changes to either. m_project,
 * m_markerTrack and m_dependent describe this registration and have to change in step. Tracks are
 * collected from m_project, channels from the host's mixer.
 */
#include "extension/model/KIV_Model.h"

#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_FolderTrack.h"
#include "extension/model/KIV_MarkerTrack.h"
#include "extension/model/KIV_NotificationMarker.h"
#include "extension/model/KIV_NotificationProject.h"
#include "extension/model/KIV_NotificationTrack.h"
#include "extension/model/KIV_Track.h"
#include "extension/model/MixerChildLookup.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMarkerChange.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/ITrackNode.h"

#include <cstring>
#include <vector>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

// The kind of a mixer child whose identifier is exactly one of the channel kinds; -1 for
// none.
int32 channelKindOf(const char8* identifier)
{
    if (!identifier)
        return -1;
    for (size_t kind = 0; kind < KIV_Model::kChannelKinds.size(); ++kind) {
        // The place in kChannelKinds is the kind itself, so the array's order must match the kind
        // constants.
        if (std::strcmp(identifier, KIV_Model::kChannelKinds[kind]) == 0)
            return int32(kind);
    }
    return -1;
}

// The counter that a channel of kind is numbered in when every kind is collected: input
// channels, output channels, and all others together.
int32 channelCounterOf(int32 kind)
{
    // These kinds are used directly as indexes into the three counters of collectChannels(), so
    // they must stay within that range and apart from the shared 0.
    if (kind == KIV_Model::kInputChannel || kind == KIV_Model::kOutputChannel)
        return kind;
    return 0;
}

} // namespace

// The model's face to the host's projects: forwards to the model until the model ends.
class KIV_Model::ProjectListener final : public FObject, public IProjectNotification {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit ProjectListener(KIV_Model& model)
        : m_model(&model)
    {
    }
    // The host may hold the listener longer than the model lives; with the pointer cleared, late
    // calls do nothing.
    void detach() { m_model = nullptr; }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IProjectNotification>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void projectActivated(FUnknown* project) override
    {
        if (m_model)
            m_model->projectActivated(project);
    }
    void projectDeactivated(FUnknown* project) override
    {
        if (m_model)
            m_model->projectDeactivated(project);
    }
    void projectChanged(FUnknown*) override { }
    // If the host reports both deactivation and closing, the second call finds m_project already
    // null and does nothing.
    void projectClosed(FUnknown* project) override { projectDeactivated(project); }
    tresult canCloseProject(FUnknown*) override { return 0; }

private:
    KIV_Model* m_model;
};

KIV_Model::KIV_Model(FUnknown* hostContext)
    : m_hostContext(hostContext)
    , m_listener(adoptRef(new ProjectListener(*this)))
    , m_projects(queryHostService<IHostProjectRegistry>(hostContext))
{
    if (!m_projects)
        return;
    m_projects->addProjectNotification(m_listener.get());
    // The project is only noted here. Dependencies start with projectActivated(), so a short-lived
    // model made just to collect tracks, as in KIV_MarkerTrack::activate(), registers for no
    // updates.
    m_project = m_projects->getActiveProject();
}

KIV_Model::~KIV_Model()
{
    // Done first, while m_project and m_markerTrack still name the objects to unregister from.
    if (m_dependent)
        dependOnProject(false);
    // Cuts the way back before the listener is removed, so no project call can reach a model that
    // is being destroyed.
    m_listener->detach();
    if (m_projects)
        m_projects->removeProjectNotification(m_listener.get());
}

tresult KIV_Model::queryInterface(const FUID& iid, void** obj)
{
    // The caller gets the listener, a separate object, and not the model itself.
    if (answerInterface<IProjectNotification>(iid, m_listener.get(), obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

void KIV_Model::projectActivated(FUnknown* project)
{
    // Must precede the change of m_project, because dependOnProject() unregisters from whatever
    // m_project names at that time.
    if (m_dependent)
        dependOnProject(false);
    m_project = project;
    KIV_NotificationProject notification(project, KIV_NotificationProject::kActivated);
    notify(notification);
    dependOnProject(true);
}

void KIV_Model::projectDeactivated(FUnknown* project)
{
    // Only the current project counts: if the host activates B before it deactivates A, the late
    // call for A must not clear B.
    if (!m_project || m_project != project)
        return;
    KIV_NotificationProject notification(project, KIV_NotificationProject::kDeactivated);
    // Observers are told while m_project is still set, so they can still collect its tracks.
    notify(notification);
    if (m_dependent)
        dependOnProject(false);
    m_project = nullptr;
}

void KIV_Model::update(FUnknown* changed, int32)
{
    OPtr<ITrackNode> node = adoptRef(queryInterfaceOf<ITrackNode>(changed));
    if (node && (node->getFlags() & ITrackNode::kTracksChanged) != 0) {
        KIV_NotificationTrack notification;
        notify(notification);
        // The active marker track may have changed with the tracks.
        OPtr<IUpdateHandler> updates = queryHostService<IUpdateHandler>(m_hostContext.get());
        // Only an existing dependency is moved to another track; without m_dependent no marker
        // track is watched.
        if (updates && m_project && m_dependent)
            watchMarkerTrack(*updates, activeMarkerTrack());
    }
    OPtr<IMarkerChange> markers = adoptRef(queryInterfaceOf<IMarkerChange>(changed));
    if (markers) {
        KIV_NotificationMarker notification;
        notify(notification);
    }
}

void KIV_Model::notify(KIV_Notification& notification)
{
    // The copy holds references, so observers may be added or removed during the callbacks without
    // upsetting the loop. One removed midway is still called in this round.
    std::vector<IPtr<Observer>> walk(observers.begin(), observers.end());
    for (const IPtr<Observer>& observer : walk) {
        if (observer)
            observer->onNotification(notification);
    }
}

void KIV_Model::dependOnProject(bool depend)
{
    OPtr<IUpdateHandler> updates = queryHostService<IUpdateHandler>(m_hostContext.get());
    if (!updates || !m_project)
        return;
    // Leaving passes null, which makes watchMarkerTrack() unregister the old track and watch no
    // new one.
    watchMarkerTrack(*updates, depend ? activeMarkerTrack() : nullptr);
    if (depend)
        updates->addDependent(m_project, this);
    else
        updates->removeDependent(m_project, this);
    m_dependent = depend;
}

void KIV_Model::watchMarkerTrack(IUpdateHandler& updates, FUnknown* track)
{
    // The old track goes first even if it is the new one again, so each registration is matched by
    // one removal and at most one track is watched.
    if (m_markerTrack)
        updates.removeDependent(m_markerTrack.get(), this);
    m_markerTrack = track;
    if (track)
        updates.addDependent(track, this);
}

FUnknown* KIV_Model::activeMarkerTrack() const
{
    OPtr<IHostProject> project = adoptRef(queryInterfaceOf<IHostProject>(m_project));
    return project ? project->getActiveMarkerTrack() : nullptr;
}

void KIV_Model::collectChannels(int32 kind, TArray<IPtr<KIV_Channel>>& channels)
{
    OPtr<IMixerObject> mixer = JLU::findHostMixerObject(m_hostContext.get(), "Mixer");
    if (!mixer)
        return;
    std::array<int32, 3> counts {};
    for (int32 index = 0; index < mixer->countChildren(); ++index) {
        IMixerObject* child = mixer->getChild(index);
        const int32 childKind = channelKindOf(child ? child->getIdentifier() : nullptr);
        if (childKind < 0 || (kind != kAllChannels && childKind != kind))
            continue;
        // The number counts within a group, not within the mixer: collecting all kinds from input,
        // other, other, input gives 0, 0, 1, 1. For a single kind, the first counter serves alone.
        int32& count = counts[size_t(kind == kAllChannels ? channelCounterOf(childKind) : 0)];
        OPtr<KIV_Channel> channel = adoptRef(new KIV_Channel(m_hostContext.get(), childKind, count++, child));
        channels.add(IPtr<KIV_Channel>(channel.get()));
    }
}

bool KIV_Model::collectTracks(TArray<IPtr<KIV_Track>>& tracks, int32 kind, bool includeFolders)
{
    OPtr<ITrackNode> root = adoptRef(queryInterfaceOf<ITrackNode>(m_project));
    if (!root)
        return false;
    walkTracks(*root, tracks, kind, includeFolders);
    // Falls back on the host's active marker track when the walk finds none. The whole list is
    // tested, so entries already in it on the way in prevent the fallback.
    if (kind == kMarkerTrack && tracks.count() == 0) {
        OPtr<ITrackNode> markers = adoptRef(queryInterfaceOf<ITrackNode>(activeMarkerTrack()));
        tracks.add(IPtr<KIV_Track>(createTrack(m_hostContext.get(), markers.get(), kMarkerTrack).get()));
    }
    return true;
}

void KIV_Model::collectTracksUnder(ITrackNode& node, TArray<IPtr<KIV_Track>>& tracks, int32 kind, bool includeFolders)
{
    walkTracks(node, tracks, kind, includeFolders);
}

void KIV_Model::walkTracks(ITrackNode& node, TArray<IPtr<KIV_Track>>& tracks, int32 kind, bool includeFolders)
{
    // Past this check, any kind but kAllTracks can serve as an index into kKinds.
    if (kind < 0 || kind > kAllTracks)
        return;
    for (int32 index = 0; index < node.countChildren(); ++index) {
        ITrackNode* child = node.getChild(index);
        if (!child || !child->isKind("track"))
            continue;
        const bool folder = child->isKind(KIV_Track::kKinds[kFolderTrack]);
        int32 found = -1;
        if (kind == kAllTracks) {
            // An entered folder is replaced by its contents and not listed itself. Without
            // includeFolders it is listed like any other track and its contents are left out.
            if (folder && includeFolders) {
                walkTracks(*child, tracks, kind, includeFolders);
                continue;
            }
            // The search stops at the first match, so a track answering to several kinds gets the
            // lowest.
            for (size_t candidate = 0; candidate < KIV_Track::kKinds.size() && found < 0; ++candidate) {
                if (child->isKind(KIV_Track::kKinds[candidate]))
                    found = int32(candidate);
            }
        } else if (child->isKind(KIV_Track::kKinds[size_t(kind)])) {
            // The wanted kind is tested before folders are entered, so a search for folder tracks
            // lists a folder without looking inside it.
            found = kind;
        } else if (folder && includeFolders) {
            walkTracks(*child, tracks, kind, includeFolders);
            continue;
        }
        if (found >= 0)
            tracks.add(IPtr<KIV_Track>(createTrack(m_hostContext.get(), child, found).get()));
    }
}

OPtr<KIV_Track> KIV_Model::createTrack(FUnknown* hostContext, ITrackNode* track, int32 kind)
{
    if (kind == kMarkerTrack)
        return adoptRef<KIV_Track>(new KIV_MarkerTrack(hostContext, kind, track));
    if (kind == kFolderTrack)
        return adoptRef<KIV_Track>(new KIV_FolderTrack(hostContext, kind, track));
    return adoptRef(new KIV_Track(hostContext, kind, track));
}
