#include "extension/rfb/InputRate.h"

#include <algorithm>

namespace Quillmark::RFB {

namespace {

// Buttons 4 to 7 of a pointer mask: the wheel's steps up, down, left and right.
constexpr uint8 kWheelButtons = 0x78;

} // namespace

bool InputRate::takesPlace(uint8 lastMask, uint8 mask)
{
    const auto changed = uint8(lastMask ^ mask);
    return (changed & ~kWheelButtons) != 0 || (changed & mask) != 0;
}

int64 InputRate::take(int64 now)
{
    const int64 due = std::max(m_due, now);
    // What the burst has left lets the event go before its place in the pace.
    const int64 goes = std::max(now, due - kTolerance);
    m_due = due + kInterval;
    // Held while less than half the burst is left: the late wake-up of a waiting receive
    // thread, which lets one event go at once, does not end the hold.
    if (m_due - now <= kTolerance / 2)
        m_heldSince = 0;
    else if (m_heldSince == 0)
        m_heldSince = now;
    return goes;
}

bool InputRate::isOverrun(int64 now) const
{
    return m_heldSince != 0 && now - m_heldSince >= kDropAfterMicroseconds;
}

} // namespace Quillmark::RFB
