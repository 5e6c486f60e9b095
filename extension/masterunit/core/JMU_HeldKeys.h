#pragma once

#include <vector>

class KIV_Command;

namespace JMU {

// The master unit's keys held down now. A key enters at its press and leaves at its release
// or destruction; when the unit goes away, releaseAll hands every key still held its
// release through the key's own input, so that nothing the key drives (the transport's wind)
// stays on. Keeps no references: a key leaves before it goes. Main thread only.
class JMU_HeldKeys {
public:
    void hold(KIV_Command* key);
    void let(KIV_Command* key);
    // hold when held, else let.
    void follow(KIV_Command* key, bool held);
    bool isHeld(const KIV_Command* key) const;
    // Each key held gets input (0, 0), in the order of the presses.
    void releaseAll();

private:
    std::vector<KIV_Command*> m_keys;
};

} // namespace JMU
