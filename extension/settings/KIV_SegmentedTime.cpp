#include "extension/settings/KIV_SegmentedTime.h"

namespace KIV {

using namespace Quillmark;

tresult KIV_SegmentedTime::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<ISegmentedTime>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

int32 KIV_SegmentedTime::getTimeFormat() { return m_timeFormat; }

tresult KIV_SegmentedTime::setTimeFormat(int32 format)
{
    m_timeFormat = format;
    return kResultOk;
}

int32 KIV_SegmentedTime::getSegmentCount() { return m_segmentCount; }

tresult KIV_SegmentedTime::setSegmentCount(int32 count)
{
    if (count < 0 || count > kMaxSegments)
        return kInvalidArgument;
    m_segmentCount = count;
    return kResultOk;
}

uint8 KIV_SegmentedTime::getFlag() { return m_flag; }

tresult KIV_SegmentedTime::setFlag(uint8 flag)
{
    m_flag = flag;
    return kResultOk;
}

tresult KIV_SegmentedTime::getSegment(int32 index, int64* segment)
{
    if (!segment || !isSegment(index))
        return kInvalidArgument;
    *segment = m_segments[size_t(index)];
    return kResultOk;
}

tresult KIV_SegmentedTime::setSegment(int32 index, int64 segment)
{
    if (!isSegment(index))
        return kInvalidArgument;
    m_segments[size_t(index)] = segment;
    return kResultOk;
}

bool KIV_SegmentedTime::isSegment(int32 index) const { return index >= 0 && index < m_segmentCount; }

} // namespace KIV
