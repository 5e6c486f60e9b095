#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark {
class FUnknown;
namespace TrackMixer {
class IMixerObject;
class ITrackNode;
} // namespace TrackMixer
} // namespace Quillmark

// The tracker of the host's selection that the channel pages share: the selected track of
// the active project's track list (the first selected node, depth first, a node before its
// children, so that a selected folder wins over its child), where it sits (the child indexes
// from the root), and its mixer channel. When no track is selected, or the track list is
// being changed (the root's kTracksChanged), the channel is the child of the host's "Mixer"
// at the index of its value "selected". The four callbacks tell what went and what came;
// the base does nothing in them.
//
// Rules of use: the owner sets the host context, calls checkSelection from its idle handler
// (cheap while the stored track is still the selected node at its place) and passes on the
// host's change notifications of "Mixer" and its "selected" value to update. The stored track
// and channel are referenced. Main thread only.
class ZSelectedNotification {
public:
    ZSelectedNotification() = default;
    virtual ~ZSelectedNotification();
    ZSelectedNotification(const ZSelectedNotification&) = delete;
    ZSelectedNotification& operator=(const ZSelectedNotification&) = delete;

    virtual void channelRemoved(Quillmark::TrackMixer::IMixerObject*) { }
    virtual void trackDeselected(Quillmark::TrackMixer::ITrackNode*) { }
    virtual void trackSelected(Quillmark::TrackMixer::ITrackNode*) { }
    virtual void channelAdded(Quillmark::TrackMixer::IMixerObject*) { }

    // Nothing is read while it is null; not referenced.
    void setHostContext(Quillmark::FUnknown* hostContext) { m_hostContext = hostContext; }
    // Reads the selection anew; true when the track or the channel changed.
    bool updateSelection();
    // Drops the stored channel and track, telling channelRemoved and trackDeselected.
    void forgetSelection();
    // Reads anew unless the stored track is still the selected node at the stored path.
    void checkSelection();
    // A change (message 1) of "Mixer" or its value "selected" reads the selection anew.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message);

    Quillmark::TrackMixer::ITrackNode* selectedTrack() const { return m_track.get(); }
    Quillmark::TrackMixer::IMixerObject* selectedChannel() const { return m_channel.get(); }
    const std::vector<Quillmark::int32>& path() const { return m_path; }

private:
    Quillmark::OPtr<Quillmark::TrackMixer::ITrackNode> projectRoot() const;

    Quillmark::IPtr<Quillmark::TrackMixer::ITrackNode> m_track;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_channel;
    Quillmark::FUnknown* m_hostContext = nullptr;
    std::vector<Quillmark::int32> m_path;
};

// The tracker's searches over the host's track tree.

// The first node from node, depth first (the node itself, then its children that are of the
// kind "track", in index order), that is selected; path gets the child indexes of the way
// down to it (unchanged entries above node's own place). Null when none is.
Quillmark::TrackMixer::ITrackNode* findSelectedTrack(Quillmark::TrackMixer::ITrackNode* node,
    std::vector<Quillmark::int32>& path);
// Clears path and searches from root.
Quillmark::TrackMixer::ITrackNode* findSelectedTrackInProject(Quillmark::TrackMixer::ITrackNode* root,
    std::vector<Quillmark::int32>& path);
// The node reached from node by path's child indexes: a track (no folder) keeps its place
// and the index is used up; an index outside a folder's children gives null, and so does an
// empty path.
Quillmark::TrackMixer::ITrackNode* nodeAtPath(Quillmark::TrackMixer::ITrackNode* node,
    const std::vector<Quillmark::int32>& path);
// The child of mixer at the index its value "selected" holds, or null.
Quillmark::TrackMixer::IMixerObject* selectedMixerChannel(Quillmark::TrackMixer::IMixerObject* mixer);
