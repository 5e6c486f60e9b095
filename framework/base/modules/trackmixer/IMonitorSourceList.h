#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark::TrackMixer {

// The monitor sources of the host's control room, answered by the control-room object
// ("PLX Control Room"): the sources its "monitorSourceSelect1" to "monitorSourceSelect8"
// values choose, in their order. A source's dependents hear message 1 when it changes.
class IMonitorSourceList : public FUnknown {
public:
    static constexpr FUID iid { 0xC8B29C25, 0x0A104FDE, 0xAD887280, 0xD979A4CA };

    virtual int32 countSources() = 0;
    // Source index, or null outside 0 to countSources() - 1; the list keeps it alive and the
    // caller gets no reference.
    virtual FUnknown* getSource(int32 index) = 0;
    // Copies source index's display name into name (size characters with the terminator);
    // kResultFalse outside the list.
    virtual tresult getDisplayName(int32 index, char16* name, int32 size) = 0;

protected:
    ~IMonitorSourceList() = default;
};

} // namespace Quillmark::TrackMixer
