/*
 * Finds the host's selected track and mixer channel and reports the differences from the stored
 * pair through callbacks. checkSelection is the polling way in and update the notified one; both
 * end in updateSelection, which searches the track tree first and falls back to the mixer's own
 * selected index. The search records child indexes in m_path, and checkSelection later follows
 * them to test the stored track without searching the whole tree.
 */
#include "extension/panel/widgets/ZSelectedNotification.h"

#include "extension/model/MixerChildLookup.h"

#include "base/core/object/IDependent.h"
#include "base/modules/host/IHostObjectList.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;
using Quillmark::TrackMixer::ITrackNode;

namespace {

constexpr const char8* kTrackerMixerName = "Mixer";
constexpr const char8* kTrackerSelectedValue = "selected";
constexpr const char8* kTrackerTrackKind = "track";

} // namespace

ITrackNode* findSelectedTrack(ITrackNode* node, std::vector<int32>& path)
{
    if (!node)
        return nullptr;
    if (node->isKind(kTrackerTrackKind) && node->isSelected())
        return node;
    for (int32 index = 0; index < node->countChildren(); ++index) {
        ITrackNode* child = node->getChild(index);
        if (!child || !child->isKind(kTrackerTrackKind))
            continue;
        // The index is pushed before descending and popped again when the branch holds no selected
        // track, so on success path holds just the way down: {2, 0} is the first child of the
        // root's child 2. After a failed search path is as it was on entry.
        path.push_back(index);
        if (ITrackNode* found = findSelectedTrack(child, path))
            return found;
        path.pop_back();
    }
    return nullptr;
}

ITrackNode* findSelectedTrackInProject(ITrackNode* root, std::vector<int32>& path)
{
    path.clear();
    return findSelectedTrack(root, path);
}

ITrackNode* nodeAtPath(ITrackNode* node, const std::vector<int32>& path)
{
    if (path.empty())
        return nullptr;
    for (int32 index : path) {
        if (!node)
            return nullptr;
        // A node that is no folder uses up the index without moving, so {1, 3} ends at child 1 of
        // the start when that child is a plain track.
        if (!node->isFolder())
            continue;
        if (index < 0 || index >= node->countChildren())
            return nullptr;
        node = node->getChild(index);
    }
    return node;
}

IMixerObject* selectedMixerChannel(IMixerObject* mixer)
{
    IValue* selected = mixer ? mixer->findValue(kTrackerSelectedValue) : nullptr;
    return selected ? mixer->getChild(selected->getValue()) : nullptr;
}

ZSelectedNotification::~ZSelectedNotification() = default;

OPtr<ITrackNode> ZSelectedNotification::projectRoot() const
{
    const OPtr<IHostProjectRegistry> registry = queryHostService<IHostProjectRegistry>(m_hostContext);
    const OPtr<IHostProject> project = adoptRef(registry ? queryInterfaceOf<IHostProject>(registry->getActiveProject()) : nullptr);
    if (!project)
        return nullptr;
    const OPtr<IHostObjectList> list = adoptRef(project->getObjectList(0));
    return adoptRef(list ? queryInterfaceOf<ITrackNode>(list->getRoot()) : nullptr);
}

bool ZSelectedNotification::updateSelection()
{
    if (!m_hostContext)
        return false;
    IPtr<ITrackNode> track;
    IPtr<IMixerObject> channel;
    const OPtr<ITrackNode> root = projectRoot();
    // While the root reports its tracks as changing, the tree is not searched; track stays null,
    // so the mixer decides the channel and a stored track is deselected below.
    if (root && !(root->getFlags() & ITrackNode::kTracksChanged)) {
        track = findSelectedTrackInProject(root.get(), m_path);
        if (track)
            channel = track->getMixerChannel();
    }
    // A selected track without a mixer channel does not come here: its channel stays null and the
    // mixer's selection is not consulted.
    if (!track) {
        const OPtr<IMixerObject> mixer = JLU::findHostMixerObject(m_hostContext, kTrackerMixerName);
        channel = selectedMixerChannel(mixer.get());
    }

    bool changed = false;
    // What went is told before what came, channel before track on the way out and track before
    // channel on the way in. A channel that stays the same under a new track causes no channel
    // callback.
    if (m_channel && m_channel.get() != channel.get()) {
        // The local reference keeps the channel alive through the callback, while the member is
        // already null, so selectedChannel() called from channelRemoved returns null.
        const IPtr<IMixerObject> gone = m_channel;
        m_channel = nullptr;
        channelRemoved(gone.get());
        changed = true;
    }
    if (m_track && m_track.get() != track.get()) {
        const IPtr<ITrackNode> gone = m_track;
        m_track = nullptr;
        trackDeselected(gone.get());
        changed = true;
    }
    // By now m_track is either null or equal to track, so the assignment replaces no track that
    // was not reported as deselected.
    if (track && track.get() != m_track.get()) {
        m_track = track;
        trackSelected(track.get());
        changed = true;
    }
    if (channel && channel.get() != m_channel.get()) {
        m_channel = channel;
        channelAdded(channel.get());
        changed = true;
    }
    return changed;
}

void ZSelectedNotification::checkSelection()
{
    if (m_track) {
        const OPtr<ITrackNode> root = projectRoot();
        ITrackNode* node = nodeAtPath(root.get(), m_path);
        // All three must hold: a node still at the path, the same object as the stored one, and
        // still selected. A track that was moved, replaced or deselected leads to a new search.
        // With the root itself selected the path is empty, nodeAtPath gives null and the selection
        // is read anew.
        if (node && node == m_track.get() && node->isSelected())
            return;
    }
    updateSelection();
}

void ZSelectedNotification::forgetSelection()
{
    m_path.clear();
    if (m_channel) {
        const IPtr<IMixerObject> gone = m_channel;
        m_channel = nullptr;
        channelRemoved(gone.get());
    }
    if (m_track) {
        const IPtr<ITrackNode> gone = m_track;
        m_track = nullptr;
        trackDeselected(gone.get());
    }
}

void ZSelectedNotification::update(FUnknown* changed, int32 message)
{
    if (message != IDependent::kChanged || !changed || !m_hostContext)
        return;
    const OPtr<IMixerObject> mixer = JLU::findHostMixerObject(m_hostContext, kTrackerMixerName);
    if (!mixer)
        return;
    const OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    const OPtr<IMixerObject> object = adoptRef(queryInterfaceOf<IMixerObject>(changed));
    // Both sides are compared as pointers of the same interface. The null tests come first so that
    // a changed object without IValue does not match a mixer that has no such value.
    if ((value && value.get() == mixer->findValue(kTrackerSelectedValue)) || (object && object.get() == mixer.get()))
        updateSelection();
}
