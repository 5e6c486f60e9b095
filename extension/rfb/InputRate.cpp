#include "extension/rfb/InputRate.h"

#include <algorithm>

namespace Quillmark::RFB {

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
