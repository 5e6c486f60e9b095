#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {
class IHostEditService;
}

namespace Quillmark::TrackMixer {

class IEventContainer;

// An event of a marker track: a "marker" or a "range" (a cycle marker). Changes through an
// edit service wait for its perform; selection acts at once.
class IProjectObject : public FUnknown {
public:
    static constexpr FUID iid { 0x7627D236, 0x30004277, 0x87B33860, 0xA679F95F };

    virtual bool isKind(const char8* kind) = 0;
    virtual bool isSelected() = 0;
    virtual tresult select(IEventContainer* container, bool state) = 0;
    // The event's position in container, in the host's time unit.
    virtual double getPosition(IEventContainer* container) = 0;
    virtual tresult setPosition(IEventContainer* container, double position, IHostEditService* edits) = 0;

protected:
    ~IProjectObject() = default;
};

// The number of a marker event, answered by the markers and cycle markers.
class IMarkerEvent : public FUnknown {
public:
    static constexpr FUID iid { 0xC13FBDAD, 0xDE304EF3, 0xB32FCB49, 0xFADEA51E };

    virtual int32 getID() = 0;
    virtual tresult setID(IEventContainer* container, int32 id, IHostEditService* edits) = 0;

protected:
    ~IMarkerEvent() = default;
};

} // namespace Quillmark::TrackMixer
