/*
 * Reads the system's processor count and derives the available count from the process's affinity
 * mask.
 */
#include "base/core/thread/ProcessorInfo.h"

#include "platform/process/Process.h"

#include <bit>

namespace Quillmark {

ProcessorInfo::ProcessorInfo()
{
    refresh();
}

void ProcessorInfo::refresh()
{
    m_processorCount = platform::processorCount();
    // One bit stands for one processor: a mask of binary 1011 counts as 3.
    if (auto mask = platform::processAffinityMask())
        m_availableCount = std::popcount(*mask);
}

bool ProcessorInfo::isAvailable(int32 index) const
{
    if (index < 0 || index >= m_processorCount || index >= 64)
        return false;
    auto mask = platform::processAffinityMask();
    return mask && (*mask & (uint64(1) << index));
}

} // namespace Quillmark
