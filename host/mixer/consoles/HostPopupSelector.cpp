/*
 * Plays a popup selector without a window: scrolling moves only the highlight, and the value
 * changes when close is told to apply it.
 */
#include "host/mixer/consoles/HostPopupSelector.h"

#include "host/objects/HostRecord.h"

#include "base/core/runtime/Assert.h"
#include "base/runtime/valueobjects/IValue.h"

#include <algorithm>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

HostPopupSelector::HostPopupSelector(IValue* value, int32 flag, std::string prefix, HostRecord& record)
    : m_value(value)
    , m_flag(flag)
    , m_prefix(std::move(prefix))
    , m_record(record)
    , m_highlight(value ? value->getValue() : 0)
{
    QM_ASSERT(value, "a selector chooses a value");
}

HostPopupSelector::~HostPopupSelector() = default;

tresult HostPopupSelector::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPopupSelector>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostPopupSelector::show()
{
    m_shown = true;
    recordEvent("show at " + std::to_string(m_highlight));
}

void HostPopupSelector::scroll(int32 steps)
{
    // In a range of 0 to 7, a scroll by 4 from 5 stops at 7, and one back then gives 6.
    m_highlight = std::clamp(m_highlight + steps, m_value->getMin(), m_value->getMax());
    recordEvent("scroll " + std::to_string(steps) + " to " + std::to_string(m_highlight));
}

void HostPopupSelector::close(bool apply)
{
    if (!m_shown)
        return;
    // Cleared before the value is set, so that code notified of the change finds the selector
    // closed.
    m_shown = false;
    recordEvent(apply ? "close choosing " + std::to_string(m_highlight) : std::string("close"));
    if (apply)
        m_value->setValueNotify(m_highlight, true);
}

void HostPopupSelector::dismiss()
{
    close(false);
    // The listener is a plain pointer, so it must still exist here or have been reset to null.
    if (m_listener)
        m_listener->popupClosed(this, IPopupSelectorNotification::kClosedByUser);
}

void HostPopupSelector::recordEvent(const std::string& what)
{
    m_record.add(m_prefix + " selector " + what);
}

} // namespace hostsim
