#include "extension/device/decode/KIV_DecodeCapSlider.h"

#include "extension/device/decode/IDecodeTarget.h"

using namespace Quillmark;

namespace {

constexpr int32 kSliderPadCountOffset = 4;
constexpr int32 kSliderTimeStampOffset = 5;
constexpr int32 kSliderReadingsOffset = 7;

// The reading of the pad; 0 for a pad outside the slider (a single-pad slider's partner).
uint8 sliderReading(const uint8* readings, int32 count, int32 pad)
{
    return pad >= 0 && pad < count ? readings[pad] : 0;
}

} // namespace

KIV_DecodeCapSlider::KIV_DecodeCapSlider(IDecodeTarget* device, uint8 areaId, uint8 elementId, const uint8* payload,
    int32 payloadLength, uint8 modifier)
    : KIV_DecodeControlEvent(device, areaId, elementId, 0, modifier)
{
    if (!payload || payloadLength <= kSliderPadCountOffset)
        return;
    const int32 count = payload[kSliderPadCountOffset];
    if (kSliderReadingsOffset - 1 + count >= payloadLength)
        return;
    m_timeStamp = payload[kSliderTimeStampOffset] << 8 | payload[kSliderTimeStampOffset + 1];
    readPads(payload + kSliderReadingsOffset, count);
}

// On equal readings the lowest pad is the peak; the pair leans to the higher neighbour,
// to the right on a tie.
void KIV_DecodeCapSlider::readPads(const uint8* readings, int32 count)
{
    int32 peak = 0;
    for (int32 pad = 1; pad < count; ++pad) {
        if (readings[pad] > readings[peak])
            peak = pad;
    }
    if (count == 0 || readings[peak] == 0)
        return;
    if (peak == count - 1)
        m_firstPad = peak - 1;
    else if (peak == 0)
        m_firstPad = 0;
    else
        m_firstPad = readings[peak - 1] > readings[peak + 1] ? peak - 1 : peak;
    m_secondPad = m_firstPad + 1;
    m_firstReading = sliderReading(readings, count, m_firstPad);
    m_secondReading = sliderReading(readings, count, m_secondPad);
}

void KIV_DecodeCapSlider::dispatch()
{
    IDecodeTarget* owner = device();
    if (!owner)
        return;
    owner->dispatchCapSlider(*this);
}
