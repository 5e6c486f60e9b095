#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// When a step that repeats while a button is held is due: first at start, then firstDelay
// later, then every repeatDelay. Times are the controller's ticks in milliseconds.
class RepeatSchedule {
public:
    RepeatSchedule(int32 start, int32 firstDelay, int32 repeatDelay)
        : m_next(start)
        , m_delay(firstDelay)
        , m_repeatDelay(repeatDelay)
    {
    }

    // Whether a step is due at now; a due step moves the schedule on.
    bool due(int32 now)
    {
        if (now - m_next < 0)
            return false;
        m_next = now + m_delay;
        m_delay = m_repeatDelay;
        return true;
    }

private:
    int32 m_next;
    int32 m_delay;
    int32 m_repeatDelay;
};

} // namespace Quillmark
