#pragma once

#include "extension/device/decode/KIV_DecodeControlEvent.h"

// A capacitive slider's readings: the pair of adjacent pads around the highest reading with
// their two readings, and the unit's time stamp. No finger on the slider is the pair
// (-1, -1) with readings 0; so is an item too short for its pads (time stamp 0 as well).
class KIV_DecodeCapSlider : public KIV_DecodeControlEvent {
    QM_CLASS(KIV_DecodeCapSlider, KIV_DecodeControlEvent)
public:
    // The payload is the item from its 16th byte: byte 4 the pad count n, bytes 5 and 6 the
    // time stamp, then n readings.
    KIV_DecodeCapSlider(IDecodeTarget* device, Quillmark::uint8 areaId, Quillmark::uint8 elementId,
        const Quillmark::uint8* payload, Quillmark::int32 payloadLength, Quillmark::uint8 modifier);

    // Updates the slide tracking of the cap slider of its area and element and queues the
    // slider with value 0; nothing without the controller, the area or the slider.
    void dispatch() override;

    Quillmark::int32 timeStamp() const { return m_timeStamp; }
    Quillmark::int32 firstPad() const { return m_firstPad; }
    Quillmark::int32 secondPad() const { return m_secondPad; }
    Quillmark::uint8 firstReading() const { return m_firstReading; }
    Quillmark::uint8 secondReading() const { return m_secondReading; }

private:
    // Forms the pad pair around the highest of the n readings.
    void readPads(const Quillmark::uint8* readings, Quillmark::int32 count);

    Quillmark::int32 m_timeStamp { 0 };
    Quillmark::int32 m_firstPad { -1 };
    Quillmark::int32 m_secondPad { -1 };
    Quillmark::uint8 m_firstReading { 0 };
    Quillmark::uint8 m_secondReading { 0 };
};
