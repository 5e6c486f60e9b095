#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/IMeterSource.h"

namespace Quillmark {
class UValue;
class UpdateHandler;
} // namespace Quillmark

namespace hostsim {

class HostMixerObject;

// The meters of a channel, answered by the channel's part "meter" (a facet of it): meter i
// is the part's values "level <i>" and "peak <i>", decibels from kSilence (shown "-oo") to
// kCeiling, silent when made. A new number of meters adds the values it lacks (the others
// stay) and tells the source's dependents (message 1). Main thread only.
class HostMeterSource final : public Quillmark::FObject, public Quillmark::TrackMixer::IMeterSource {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr const char* kPart = "meter";
    static constexpr float kSilence = -144;
    static constexpr float kCeiling = 12;

    // part owns the source; updates tells the source's dependents.
    HostMeterSource(HostMixerObject& part, Quillmark::UpdateHandler& updates, Quillmark::int32 count);

    // The source of channel's part "meter", or null.
    static HostMeterSource* of(HostMixerObject& channel);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    Quillmark::int32 countMeters() override { return m_count; }
    Quillmark::IValue* getLevelValue(Quillmark::int32 index) override;
    Quillmark::IValue* getPeakValue(Quillmark::int32 index) override;

    void setCount(Quillmark::int32 count);
    // Sets meter index's level and peak in decibels (notifying); false outside the meters.
    bool setMeter(Quillmark::int32 index, float level, float peak);

private:
    Quillmark::UValue* meterValue(const char* kind, Quillmark::int32 index) const;
    void addValues(Quillmark::int32 from, Quillmark::int32 to);

    HostMixerObject& m_part;
    Quillmark::UpdateHandler& m_updates;
    Quillmark::int32 m_count = 0;
    Quillmark::int32 m_made = 0;
};

} // namespace hostsim
