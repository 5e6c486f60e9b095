/*
 * Records descriptor registrations as pairs for a test to inspect; the events and the callback are
 * dropped, so nothing is ever called back.
 */
#include "extension/tests/support/RunLoop.h"

namespace ExtensionTest {

tresult RunLoop::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostRunLoop>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult RunLoop::registerDescriptor(int32 descriptor, int32, Callback, void* context)
{
    m_descriptors.emplace_back(descriptor, context);
    return kResultOk;
}

tresult RunLoop::unregisterDescriptor(int32 descriptor, void* context)
{
    // Both parts must match: with (5, a) and (5, b) registered, removing (5, a) leaves (5, b).
    return std::erase(m_descriptors, std::pair(descriptor, context)) ? kResultOk : kResultFalse;
}

} // namespace ExtensionTest
