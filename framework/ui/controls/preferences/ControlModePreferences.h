#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UValue;

// The preferences of the framework-wide mouse modes of the controls, each a list under the
// folders "Editing", "Controls": "Slider Mode" (USlider's slider mode, kept in the section
// "GApplication") and the value boxes' "Value Box/Time Control Mode" (kept in "UValueBox").
// Each adds nothing while there is no preference manager.
class ControlModePreferences {
public:
    static constexpr int32 kSliderModeId = 1005;
    static constexpr int32 kMouseModeId = 123;
    static constexpr const char8* kSliderModeSection = "GApplication";
    static constexpr const char8* kSliderModeKey = "Slider Mode";
    static constexpr const char8* kMouseModeSection = "UValueBox";
    static constexpr const char8* kMouseModeKey = "Mouse Mode";
    static constexpr const char8* kControlsSortKey = "z Controls";

    static void addSliderMode();
    static void addValueBoxMouseMode();

    // The callbacks: kFill offers the current mode, kTakeOver sets the chosen one.
    static void sliderModeChanged(UValue* value, int32 flag);
    static void mouseModeChanged(UValue* value, int32 flag);
};

} // namespace Quillmark
