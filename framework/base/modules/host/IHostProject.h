#pragma once

#include "base/core/object/FUnknown.h"
#include "base/modules/host/IHostObjectList.h"

namespace Quillmark {

// A project of the host. It answers TrackMixer::ITrackNode for the root of its track list.
class IHostProject : public FUnknown {
public:
    static constexpr FUID iid { 0x5354D6AC, 0xC0D44532, 0xB1BDA33E, 0x229B9F3D };

    // The message that a project sends its dependents when it changes.
    static constexpr int32 kChanged = 1;

    // Slots of host operations that the modules do not call; a host answers
    // kNotImplemented.
    virtual tresult reserved1() = 0;
    virtual tresult reserved2() = 0;
    virtual tresult reserved3() = 0;
    virtual tresult reserved4() = 0;
    virtual float sampleRate() = 0;
    virtual tresult reserved6() = 0;
    virtual tresult reserved7() = 0;
    virtual tresult reserved8() = 0;
    virtual tresult reserved9() = 0;
    virtual tresult reserved10() = 0;
    virtual tresult reserved11() = 0;
    virtual tresult reserved12() = 0;
    virtual tresult reserved13() = 0;
    // The project's object list at index, with one reference for the caller, or null.
    virtual IHostObjectList* getObjectList(int32 index) = 0;
    // The project's active marker track (a track node that answers IMarkerChange), or null;
    // no reference for the caller.
    virtual FUnknown* getActiveMarkerTrack() = 0;
    // The project's handle of track (a track node of the project), with one reference for
    // the caller; a marker track's handle is its event container (IEventContainer). Null for
    // a null track.
    [[nodiscard]] virtual FUnknown* getTrackHandle(FUnknown* track) = 0;

protected:
    ~IHostProject() = default;
};

} // namespace Quillmark
