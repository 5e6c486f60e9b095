#pragma once

#include "extension/faderunit/base/ButtonArea.h"

namespace JLU {

// The button area of one strip (area id strip + 10): active while its strip holds a channel.
class StripButtonArea : public ButtonArea {
    QM_CLASS(StripButtonArea, ButtonArea)
public:
    virtual void setChannelActive(bool active) = 0;
    // Hands the strip's channel (null for none) to the buttons.
    virtual Quillmark::tresult setChannel(Quillmark::TrackMixer::IMixerObject* channel) = 0;
};

} // namespace JLU
