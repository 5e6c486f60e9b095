#pragma once

namespace ZORP {

// Holds the core's main lock "ZORPMAIN" for a scope (nothing while the core has no lock).
class ZorpMainLock {
public:
    ZorpMainLock();
    ~ZorpMainLock();
    ZorpMainLock(const ZorpMainLock&) = delete;
    ZorpMainLock& operator=(const ZorpMainLock&) = delete;
};

} // namespace ZORP
