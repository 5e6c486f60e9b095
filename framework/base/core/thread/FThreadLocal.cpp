#include "base/core/thread/FThreadLocal.h"

#include "base/core/object/OPtr.h"

#include "base/core/thread/FLock.h"
#include "base/core/thread/FLockGuard.h"

#include <algorithm>
#include <vector>

namespace Quillmark {

namespace {

// Every live slot of the module, guarded by liveSlotsLock().
std::vector<platform::ThreadLocalKey>& liveSlots()
{
    static std::vector<platform::ThreadLocalKey> slots;
    return slots;
}

FLock& liveSlotsLock()
{
    static FLock lock("FThreadLocal");
    return lock;
}

} // namespace

std::unique_ptr<FThreadLocal> FThreadLocal::create()
{
    std::optional<platform::ThreadLocalKey> key = platform::allocateThreadLocal();
    if (!key)
        return nullptr;
    FLockGuard guard(&liveSlotsLock());
    liveSlots().push_back(*key);
    return std::unique_ptr<FThreadLocal>(new FThreadLocal(*key));
}

FThreadLocal::FThreadLocal(platform::ThreadLocalKey key)
    : m_key(key)
{
}

FThreadLocal::~FThreadLocal()
{
    // Released once the lock is given back (declared before the guard): the object's
    // destruction may make or free slots itself.
    OPtr<FUnknown> own = adoptRef(get());
    FLockGuard guard(&liveSlotsLock());
    platform::freeThreadLocal(m_key);
    auto& slots = liveSlots();
    slots.erase(std::find(slots.begin(), slots.end(), m_key));
}

bool FThreadLocal::set(FUnknown* object)
{
    FUnknown* old = get();
    IPtr<FUnknown> stored = object;
    if (!platform::setThreadLocal(m_key, object))
        return false;
    // The slot now holds the new reference and gives up the old one.
    static_cast<void>(stored.take());
    OPtr<FUnknown> replaced = adoptRef(old);
    return true;
}

FUnknown* FThreadLocal::get() const
{
    return static_cast<FUnknown*>(platform::getThreadLocal(m_key));
}

void FThreadLocal::releaseThreadObjects()
{
    FLockGuard guard(&liveSlotsLock());
    // A copy: a release may make or free a slot on this thread.
    std::vector<platform::ThreadLocalKey> slots = liveSlots();
    for (platform::ThreadLocalKey key : slots) {
        OPtr<FUnknown> object = adoptRef(static_cast<FUnknown*>(platform::getThreadLocal(key)));
        if (object)
            platform::setThreadLocal(key, nullptr);
    }
}

} // namespace Quillmark
