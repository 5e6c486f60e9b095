#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IADRNotification;

// The host's ADR controller, the controller instance of category "Controller Instance" and
// name "ADR": its values by name (the modes "freerun", "preActive", "rehearse", "review",
// "record"; the take's "preTime", "postTime", "takeStart", "takeEnd", "takeLength",
// "takeID", "takeNumber", "takeCharacter", "takeDialog"), the mixer objects of its guide
// and M&E tracks by name ("ADRGuideTrack", "ADRMAndETrack") and the receivers of its
// notification. It keeps no reference to a receiver, which removes
// itself before it goes.
class IADRController : public FUnknown {
public:
    static constexpr FUID iid { 0x9B6E2F13, 0x47A84C0D, 0x8F5E1A26, 0xD73B0C94 };
    static constexpr const char8* kCategory = "Controller Instance";
    static constexpr const char8* kName = "ADR";

    // The value of that name (an IValue), or null; the controller keeps it alive, the
    // caller gets no reference.
    virtual FUnknown* getValue(const char8* name) = 0;
    // The mixer object of that name, or null; no reference for the caller.
    virtual FUnknown* getObject(const char8* name) = 0;
    virtual tresult addNotification(IADRNotification* receiver) = 0;
    virtual tresult removeNotification(IADRNotification* receiver) = 0;

protected:
    ~IADRController() = default;
};

} // namespace Quillmark
