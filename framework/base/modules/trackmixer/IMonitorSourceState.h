#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

// The state of one monitor source of the control room (an item of IMonitorSourceList).
class IMonitorSourceState : public FUnknown {
public:
    static constexpr FUID iid { 0x4E2B91D7, 0x6A0C4F35, 0xB8E4127C, 0x0D93A5F6 };

    // The host's flag of the source; 0 shows the source as available.
    virtual int32 getSourceState() = 0;

protected:
    ~IMonitorSourceState() = default;
};

} // namespace Quillmark::TrackMixer
