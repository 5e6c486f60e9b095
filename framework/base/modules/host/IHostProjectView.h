#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's views of its projects.
class IHostProjectView : public FUnknown {
public:
    static constexpr FUID iid { 0x9275A14B, 0xF4114932, 0xB72CF041, 0xF6616BA2 };

    // The view object of project, or null; no reference for the caller. It answers
    // IProjectTrackView.
    virtual FUnknown* getProjectView(FUnknown* project) = 0;

protected:
    ~IHostProjectView() = default;
};

// A project view's track: the view shows the track it is given.
class IProjectTrackView : public FUnknown {
public:
    static constexpr FUID iid { 0x7BE86F73, 0x6A89421E, 0xB31BE49B, 0x1C9CA7DE };

    virtual tresult showTrack(FUnknown* track) = 0;

protected:
    ~IProjectTrackView() = default;
};

} // namespace Quillmark
