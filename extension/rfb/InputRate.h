#pragma once

#include "base/core/object/Types.h"

namespace Quillmark::RFB {

// The pace of one client's input that the panel takes one by one (button changes and keys;
// motion merges, and a wheel step, the press and release of one of buttons 4 to 7, is one
// event): kBurst events at once, then kEventsPerSecond. An event past that pace is given
// the time it may go, and its client's receive thread waits until then, so that the
// socket's back-pressure slows the client. A client that has had less than half its burst
// left for kDropAfterMicroseconds without a break is past the second bound, and is to be
// dropped.
//
// The bounds are far above a hand: a finger presses about ten times a second (twenty
// changes), a held key repeats at about thirty, a wheel spun fast gives a hundred steps (two
// hundred changes) and one spinning freely up to two hundred, still under the pace; the
// burst takes a second of the pace at once. To stay held for five seconds in a row, a client
// must have spent half its burst and then go on above the pace for those seconds: over two
// and a half times a fast wheel's rate for over five seconds, a program, never a person
// pressing fast. Times are monotonic microseconds; one thread uses an instance.
class InputRate {
public:
    static constexpr int64 kEventsPerSecond = 250;
    static constexpr int64 kBurst = 250;
    static constexpr int64 kDropAfterMicroseconds = 5000000;

    // Whether a pointer event with mask, after one with lastMask, takes a place: a change of
    // its buttons does, but for one that only lets go of wheel buttons, whose presses took
    // their steps' places; a motion takes none.
    static bool takesPlace(uint8 lastMask, uint8 mask);
    // Takes the place of an event that comes at now; the time it may go (now or later).
    int64 take(int64 now);
    // Whether the client has been held (less than half its burst left) since
    // kDropAfterMicroseconds before now, or longer.
    bool isOverrun(int64 now) const;

private:
    static constexpr int64 kInterval = 1000000 / kEventsPerSecond;
    static constexpr int64 kTolerance = (kBurst - 1) * kInterval;

    // When the pace would have the next event go with no burst left; 0 before the first.
    int64 m_due = 0;
    // Since when every event was held back; 0 while the client keeps to the pace.
    int64 m_heldSince = 0;
};

} // namespace Quillmark::RFB
