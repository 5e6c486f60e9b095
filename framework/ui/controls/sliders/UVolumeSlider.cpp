#include "ui/controls/sliders/UVolumeSlider.h"

namespace Quillmark {

UVolumeSlider::UVolumeSlider(const URect& frame, UValue* value)
    : USlider(frame, static_cast<int32>(kVolumeStyle), value)
{
}

} // namespace Quillmark
