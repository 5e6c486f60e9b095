#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IHostObjectList;
}

namespace Quillmark::TrackMixer {

class IMixerObject;

// A node of a project's track list (IHostObjectList::getRoot answers the root): a folder
// with children, or a track that carries a mixer channel. What it hands out stays alive
// with it; the caller gets no reference.
class ITrackNode : public FUnknown {
public:
    static constexpr FUID iid { 0x38CCB1CC, 0xB6D540A2, 0x82AF5281, 0x6EB2329A };

    virtual bool isFolder() = 0;
    virtual int32 countChildren() = 0;
    virtual ITrackNode* getChild(int32 index) = 0;
    // The track's mixer channel; null for a folder.
    virtual IMixerObject* getMixerChannel() = 0;

protected:
    ~ITrackNode() = default;
};

// A track's colour, answered by a track node that has one.
class ITrackColor : public FUnknown {
public:
    static constexpr FUID iid { 0x3BE6B537, 0xF4444093, 0x9FA9A50C, 0x9298196B };

    // 0x00RRGGBB as shown in list.
    virtual uint32 getColor(IHostObjectList* list) = 0;

protected:
    ~ITrackColor() = default;
};

} // namespace Quillmark::TrackMixer
