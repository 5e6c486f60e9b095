#pragma once

#include "ui/controls/sliders/USlider.h"

namespace Quillmark {

// A small horizontal jump slider drawn as a wedge with a plain handle.
class UVolumeSlider : public USlider {
    QM_CLASS(UVolumeSlider, USlider)
public:
    // "horizontal", "horizontal-small", "jump" and "volume".
    static constexpr uint32 kVolumeStyle = kHorizontal | kHorizontalSmall | kJump | kVolume;

    UVolumeSlider(const URect& frame, UValue* value);
    UVolumeSlider(const UVolumeSlider& other) = default;
    UVolumeSlider& operator=(const UVolumeSlider&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UVolumeSlider(*this); }
};

} // namespace Quillmark
