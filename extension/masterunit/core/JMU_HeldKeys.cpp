#include "extension/masterunit/core/JMU_HeldKeys.h"

#include "extension/device/controls/KIV_Command.h"

#include <algorithm>

namespace JMU {

void JMU_HeldKeys::hold(KIV_Command* key)
{
    if (!isHeld(key))
        m_keys.push_back(key);
}

void JMU_HeldKeys::let(KIV_Command* key)
{
    std::erase(m_keys, key);
}

void JMU_HeldKeys::follow(KIV_Command* key, bool held)
{
    if (held)
        hold(key);
    else
        let(key);
}

bool JMU_HeldKeys::isHeld(const KIV_Command* key) const
{
    return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end();
}

void JMU_HeldKeys::releaseAll()
{
    // A release takes its key off the list; a key that keeps itself held is not asked again.
    const std::vector<KIV_Command*> held = m_keys;
    for (KIV_Command* key : held) {
        if (isHeld(key))
            key->input(0, 0);
    }
    m_keys.clear();
}

} // namespace JMU
