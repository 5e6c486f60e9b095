/*
 * Holds the quick control values in a fixed array that both setters fill through assign. The
 * interface call checks the index first and reports a bad one, while assign itself asserts it.
 */
#include "host/mixer/HostQuickControls.h"

#include "base/core/runtime/Assert.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

tresult HostQuickControls::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IQuickControls>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostQuickControls::assign(int32 index, IValue* value)
{
    QM_ASSERT(index >= 0 && index < kQuickControlCount, "a quick control is 0 to 7");
    m_values[std::size_t(index)] = value;
}

IValue* HostQuickControls::getQuickControl(int32 index)
{
    // Null stands for an unassigned control as well as for an index outside 0 to 7.
    return index >= 0 && index < kQuickControlCount ? m_values[std::size_t(index)].get() : nullptr;
}

tresult HostQuickControls::setQuickControl(int32 index, IValue* value)
{
    if (index < 0 || index >= kQuickControlCount)
        return kInvalidArgument;
    assign(index, value);
    return kResultOk;
}

} // namespace hostsim
