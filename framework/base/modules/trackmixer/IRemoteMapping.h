#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

class IMixerObject;

// The layout of a remote control's mapping: slots of layers.
struct RemoteMappingLayout {
    int32 pages;
    int32 slotsPerPage;
    int32 layersPerSlot;
    const int32* layerKinds;
    int32 version;
};

// One plug-in's mapping onto a remote control's slots.
class IRemoteMapping : public FUnknown {
public:
    static constexpr FUID iid { 0xBC9DEEDB, 0xB9804653, 0x92324DDE, 0x6499FDA6 };

    // The parameter assigned to layer of slot, with its value into *value and its name into
    // name (size units, terminated; size -1: the host's own limit); null when none. No
    // reference for the caller.
    virtual FUnknown* getAssignment(int32 slot, int32 layer, int32* value, char16* name, int32 size) = 0;
    // Assigns parameter to layer of slot; kResultOk when done.
    virtual tresult assign(int32 slot, int32 layer, FUnknown* parameter) = 0;
    // Empties every place of the mapping (flags 0; other flags are the host's own).
    virtual tresult reset(int32 flags) = 0;

protected:
    ~IRemoteMapping() = default;
};

// The host's mappings of plug-ins onto remote controls, by product name.
class IRemoteMappingService : public FUnknown {
public:
    static constexpr FUID iid { 0xFF4C0F13, 0xC8604BAA, 0x9403AE11, 0xD651D336 };

    // The mapping of plugin for product in layout, or null; the service keeps it until the
    // product's mappings are closed.
    virtual IRemoteMapping* openMapping(IMixerObject* plugin, const char8* product, const RemoteMappingLayout* layout) = 0;
    virtual tresult closeMappings(const char8* product) = 0;

protected:
    ~IRemoteMappingService() = default;
};

} // namespace Quillmark::TrackMixer
