#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

class ITrackNode;

// The folder that holds a node of a project's track list, answered by a node of the list.
// A folder track's IHostAttributes tells whether it is open: its attribute kExpanded answers
// kResultFalse while the folder is collapsed, and setting it to 1 opens the folder.
class ITrackParent : public FUnknown {
public:
    static constexpr FUID iid { 0x3EDC2C61, 0x14FD44F4, 0x9385EBC9, 0x4D4B41AA };
    static constexpr const char8* kExpanded = "expanded";

    // The folder track that holds the node; null for a node at the top of the list (held by
    // the list's root) or outside it. No reference for the caller.
    virtual ITrackNode* getParentTrack() = 0;

protected:
    ~ITrackParent() = default;
};

} // namespace Quillmark::TrackMixer
