#pragma once

#include "host/HostObject.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/ITrackNode.h"

#include <string>

namespace hostsim {

class HostMixerObject;

// A node of the project's track list: a folder whose host object children are its nodes, or
// a track that carries a mixer channel (kept alive) and whose colour is its channel's
// "colorspec" (0x00RRGGBB).
class HostTrackNode final : public HostObject,
                            public Quillmark::TrackMixer::ITrackNode,
                            public Quillmark::TrackMixer::ITrackColor {
    QM_CLASS(HostTrackNode, HostObject)
    QM_REFCOUNT_METHODS(HostObject)
public:
    // A folder.
    explicit HostTrackNode(std::string name);
    // A track of channel, named for it.
    explicit HostTrackNode(HostMixerObject& channel);

    // The track node that object is, or null.
    static HostTrackNode* cast(Quillmark::FUnknown* object);

    // Tracks answer ITrackColor; folders do not.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // A new folder at the end of this folder; the folder itself answers.
    HostTrackNode& addFolder(const std::string& name);
    // A new track of channel at the end of this folder.
    HostTrackNode& addTrack(HostMixerObject& channel);
    // Removes every track of channel from this folder and the folders below; answers how many.
    int removeTracksOf(HostMixerObject& channel);

    // ITrackNode
    bool isFolder() override { return !m_channel; }
    Quillmark::int32 countChildren() override { return HostObject::countChildren(); }
    ITrackNode* getChild(Quillmark::int32 index) override;
    Quillmark::TrackMixer::IMixerObject* getMixerChannel() override;

    // ITrackColor: the channel's "colorspec"; 0 for a folder or a channel without one.
    Quillmark::uint32 getColor(Quillmark::IHostObjectList* list) override;

private:
    HostTrackNode& add(Quillmark::OPtr<HostTrackNode> node);

    Quillmark::IPtr<HostMixerObject> m_channel;
};

} // namespace hostsim
