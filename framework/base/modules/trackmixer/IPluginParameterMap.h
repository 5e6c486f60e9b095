#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IValue;
}

namespace Quillmark::TrackMixer {

class IMixerObject;

// The host's maps of a plug-in's parameters onto the pages of a remote control, one map per
// plug-in and control id, asked for from the host context.
class IPluginParameterMap : public FUnknown {
public:
    static constexpr FUID iid { 0x4874B8FD, 0x2A644051, 0xAA5F7C0B, 0x3D66F091 };

    static constexpr int32 kParametersPerPage = 8;

    // The parameter at index (0 to kParametersPerPage - 1) of page in the map that the host
    // keeps for plugin (a child of a channel's "Inserts") under mapId, with its kind in
    // *kind; null when there is no such map or the place is empty. No reference for the
    // caller.
    virtual IValue* getMappedParameter(IMixerObject* plugin, const char8* mapId, int32 page, int32 index,
        int32* kind)
        = 0;

protected:
    ~IPluginParameterMap() = default;
};

} // namespace Quillmark::TrackMixer
