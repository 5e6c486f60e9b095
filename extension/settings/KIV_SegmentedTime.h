#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/ISegmentedTime.h"

#include <array>

namespace KIV {

// A segmented time that a time display or a knob makes (reference count 1) and hands to the
// host's time conversion, which fills it; the caller then reads the segments. Refused
// arguments change nothing. Main thread only.
class KIV_SegmentedTime : public Quillmark::FObject, public Quillmark::ISegmentedTime {
    QM_CLASS(KIV_SegmentedTime, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    Quillmark::int32 getTimeFormat() override;
    Quillmark::tresult setTimeFormat(Quillmark::int32 format) override;
    Quillmark::int32 getSegmentCount() override;
    Quillmark::tresult setSegmentCount(Quillmark::int32 count) override;
    Quillmark::uint8 getFlag() override;
    Quillmark::tresult setFlag(Quillmark::uint8 flag) override;
    Quillmark::tresult getSegment(Quillmark::int32 index, Quillmark::int64* segment) override;
    Quillmark::tresult setSegment(Quillmark::int32 index, Quillmark::int64 segment) override;

private:
    bool isSegment(Quillmark::int32 index) const;

    Quillmark::int32 m_timeFormat = -1;
    Quillmark::int32 m_segmentCount = 0;
    std::array<Quillmark::int64, kMaxSegments> m_segments {};
    Quillmark::uint8 m_flag = 0;
};

} // namespace KIV
