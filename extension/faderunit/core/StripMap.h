#pragma once

#include "extension/device/controls/KIV_SmallDisplay.h"
#include "extension/faderunit/core/SharedState.h"

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"

#include <array>

namespace Quillmark {
class IValue;
class UBitmap;
namespace TrackMixer {
class IMixerObject;
}
}

namespace JLU {

// What one fader unit's strips show beyond their channel slots: the edited channels,
// the flip-mode value sets, the range gestures of the strip buttons, the display pictures
// and the unit's own scroll store. One per unit, owned by the unit. Main thread only.
// (Also known to the displays and sensors as the unit's state record.) The edited channels
// are the unit's one record of them: the EDIT and select buttons write them and post
// "EditMessage"; the knobs, the strip buttons, the pane buttons, the faders, the touch
// sensors, the cap slider and the displays read them. So is the open insert, which the
// knobs, the multi-function buttons and the pane's slot buttons open.
class StripMap {
public:
    static constexpr Quillmark::int32 kStripCount = 16;
    static constexpr Quillmark::int32 kRangeKinds = 7; // select, monitor, rec, write, read, solo, mute
    static constexpr Quillmark::int32 kPictureCount = 18;
    static constexpr Quillmark::int32 kPictureWidth = 96;
    static constexpr Quillmark::int32 kPictureHeight = 39;

    struct RangeRecord {
        Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> anchor;
        Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> second;
        Quillmark::uint8 state { 0 };
        Quillmark::uint8 spare { 0 };
        Quillmark::String zone;
    };

    StripMap();
    ~StripMap();
    StripMap(const StripMap&) = delete;
    StripMap& operator=(const StripMap&) = delete;

    // Copies of a strip's name in value set 1 or 2. A strip outside 0-15 is a programmer
    // error; Release answers an empty name.
    Quillmark::String nameA(Quillmark::int32 strip) const;
    Quillmark::String nameB(Quillmark::int32 strip) const;
    // The scroll store in use: the linked units' while this unit is linked, else its own.
    const SliderStore& sliderStore() const;

    // The edited channels, none, A alone or both (A first in the mixer's order): with B
    // set, strips 0 to 7 follow A and 8 to 15 follow B; with A alone all follow A.
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> focusChannelA;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> focusChannelB;
    std::array<Quillmark::IPtr<Quillmark::IValue>, kStripCount> valueSet1;
    std::array<Quillmark::IPtr<Quillmark::IValue>, kStripCount> valueSet2;
    std::array<Quillmark::String, kStripCount> names1;
    std::array<Quillmark::String, kStripCount> names2;
    std::array<RangeRecord, kRangeKinds> ranges;
    // The pictures of the channel displays, blank kPictureWidth x kPictureHeight at first.
    std::array<Quillmark::IPtr<Quillmark::UBitmap>, kPictureCount> pictures;
    // How often each picture was painted on, counted up by whoever paints on it: a display
    // that shows a picture of the same count need not convert it again.
    std::array<Quillmark::uint32, kPictureCount> pictureDrawings {};
    // The rows that a picture's drawing of the count painted on since the one before; a
    // painter that does not say leaves an older count here, which stands for all rows.
    struct PaintedRows {
        Quillmark::uint32 drawing { 0 };
        SmallDisplayRows rows;
    };
    std::array<PaintedRows, kPictureCount> paintedRows {};
    SliderStore slider;
    // The channel whose insert editor is open in the plug-in function 11, and its plug-in:
    // the EDIT LEDs, the flip faders, the touch sensors and the displays follow that channel
    // in place of A and B while it is set.
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> openInsertList;
    Quillmark::IPtr<Quillmark::FUnknown> openPlugin;
    Quillmark::int32 unitIndex { 0 };
    Quillmark::String agentText;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> heldEditChannel;
    // Bit 1 of the host's slot flags of each strip.
    std::array<Quillmark::uint8, kStripCount> slotFlags {};
    Quillmark::IPtr<Quillmark::FUnknown> firstObject;
    Quillmark::IPtr<Quillmark::FUnknown> lastObject;
    std::vector<Quillmark::uint32> idList1;
    std::vector<Quillmark::uint32> idList2;
};

} // namespace JLU
