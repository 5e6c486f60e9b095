/*
 * Keeps a channel's meters as pairs of named values in the part and finds them by name on each
 * access. The source itself holds two numbers: the meters that count now and the meters ever made.
 * Lowering the count only hides the upper values, and raising it again shows the same ones, so a
 * value pointer handed out earlier is not replaced by a change of count.
 */
#include "host/mixer/meters/HostMeterSource.h"

#include "host/mixer/meters/HostMeterText.h"
#include "host/parameters/HostMixerObject.h"

#include "base/core/runtime/Assert.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UFloatValue.h"

#include <string>

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr const char* kLevel = "level";
constexpr const char* kPeak = "peak";
// The message that tells the source's dependents of a new number of meters.
constexpr int32 kMetersChanged = 1;

std::string meterValueName(const char* kind, int32 index)
{
    return std::string(kind) + " " + std::to_string(index);
}

} // namespace

HostMeterSource::HostMeterSource(HostMixerObject& part, UpdateHandler& updates, int32 count)
    : m_part(part)
    , m_updates(updates)
{
    QM_ASSERT(count >= 0, "a meter source has no negative number of meters");
    addValues(0, count);
    m_count = count;
}

HostMeterSource* HostMeterSource::of(HostMixerObject& channel)
{
    HostMixerObject* part = channel.part(kPart);
    if (!part)
        return nullptr;
    void* face = nullptr;
    if (part->queryInterface(TrackMixer::IMeterSource::iid, &face) != kResultOk)
        return nullptr;
    // The pointer holds the IMeterSource face, which need not share the object's address, so the
    // cast goes through that type first.
    auto* source = static_cast<HostMeterSource*>(static_cast<TrackMixer::IMeterSource*>(face));
    // The query's reference is given back at once: the part owns the source and the caller only
    // borrows it.
    source->release();
    return source;
}

tresult HostMeterSource::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::IMeterSource>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

IValue* HostMeterSource::getLevelValue(int32 index)
{
    // Checked against the current count, so a hidden meter answers null although its value still
    // exists.
    return index >= 0 && index < m_count ? meterValue(kLevel, index) : nullptr;
}

IValue* HostMeterSource::getPeakValue(int32 index)
{
    return index >= 0 && index < m_count ? meterValue(kPeak, index) : nullptr;
}

void HostMeterSource::setCount(int32 count)
{
    QM_ASSERT(count >= 0, "a meter source has no negative number of meters");
    if (count == m_count)
        return;
    // Starts at the meters made, not at the current count. After 4 meters cut to 2, a count of 6
    // adds only 4 and 5, while 2 and 3 return with what they last held; a lower count adds none.
    addValues(m_made, count);
    // Set before the dependents are told, so that one asking in reply gets the new count.
    m_count = count;
    m_updates.triggerUpdates(static_cast<TrackMixer::IMeterSource*>(this), kMetersChanged);
}

bool HostMeterSource::setMeter(int32 index, float level, float peak)
{
    if (index < 0 || index >= m_count)
        return false;
    meterValue(kLevel, index)->setFloatValue(level, true);
    meterValue(kPeak, index)->setFloatValue(peak, true);
    return true;
}

UValue* HostMeterSource::meterValue(const char* kind, int32 index) const
{
    return m_part.value(meterValueName(kind, index));
}

void HostMeterSource::addValues(int32 from, int32 to)
{
    const OPtr<HostMeterText> text = adoptRef(new HostMeterText);
    for (int32 index = from; index < to; ++index) {
        for (const char* kind : { kLevel, kPeak }) {
            UValue& value = m_part.addValue(meterValueName(kind, index), adoptRef(new UFloatValue(kSilence, kCeiling)));
            value.setFormatter(text.get());
        }
    }
    // Only grows, which keeps a name from being added twice.
    if (to > m_made)
        m_made = to;
}

} // namespace hostsim
