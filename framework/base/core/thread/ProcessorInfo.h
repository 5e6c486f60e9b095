#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The processors of the system and those the process may run on.
class ProcessorInfo {
public:
    ProcessorInfo();

    // Reads both counts again; when the process's processors cannot be read, the previous
    // count stays.
    void refresh();

    int32 getProcessorCount() const { return m_processorCount; }
    // The number of processors the process may run on (0 when never read).
    int32 getAvailableCount() const { return m_availableCount; }
    // Whether the process may run on processor index.
    bool isAvailable(int32 index) const;

private:
    int32 m_processorCount { 0 };
    int32 m_availableCount { 0 };
};

} // namespace Quillmark
