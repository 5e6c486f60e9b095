#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

namespace TrackMixer {
class IEventContainer;
class IProjectObject;
}

// The host's edits of a project's events: the changes asked for are collected and done
// together, as one undoable step, by perform.
class IHostEditService : public FUnknown {
public:
    static constexpr FUID iid { 0x0723CAB1, 0xEF3B4FBE, 0xABA5AD96, 0xFFAEF074 };

    virtual tresult removeEvent(TrackMixer::IEventContainer* container, TrackMixer::IProjectObject* event) = 0;
    virtual tresult moveEvent(TrackMixer::IEventContainer* from, TrackMixer::IEventContainer* to,
        TrackMixer::IProjectObject* event)
        = 0;
    // Does the changes collected since the last perform as one undoable step of project
    // named name.
    virtual tresult perform(FUnknown* project, const char16* name) = 0;

protected:
    ~IHostEditService() = default;
};

} // namespace Quillmark
