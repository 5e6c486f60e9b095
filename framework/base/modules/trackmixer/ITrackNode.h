#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IHostObjectList;
class IValue;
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
    // Whether the node is of the kind named: every node is a "track"; a folder is a
    // "folder"; a track is of its own kind ("audio", "midi", "marker", "tempo" ...).
    virtual bool isKind(const char8* kind) = 0;
    // The node's flags; the project's root node has kTracksChanged while its dependents are
    // told that the track list changed.
    virtual int32 getFlags() = 0;
    virtual bool isSelected() = 0;
    // Selects or deselects the track; handle is the project's handle of it
    // (IHostProject::getTrackHandle). kResultOk when done.
    virtual tresult select(FUnknown* handle, bool state) = 0;

    static constexpr int32 kTracksChanged = 4;

protected:
    ~ITrackNode() = default;
};

// The values of a track, answered by a track node that has values: its own by name, and a
// second set (the values of its mixer channel) that is searched first.
class ITrackValues : public FUnknown {
public:
    static constexpr FUID iid { 0x07C67F38, 0xCF6347DE, 0x946B0CAF, 0xB8FBAD1E };

    // The track's own value of that name, or null; no reference for the caller.
    virtual IValue* findTrackValue(const char8* name) = 0;
    // The second set of the track's values, or null; no reference for the caller.
    virtual ITrackValues* getSecondaryValues() = 0;

protected:
    ~ITrackValues() = default;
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
