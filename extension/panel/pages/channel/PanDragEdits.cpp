/*
 * Keeps the list of values with an open host edit, so that each edit(true) sent by begin() is
 * matched by one edit(false) from end() unless the value is forgotten first.
 */
#include "extension/panel/pages/channel/PanDragEdits.h"

#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

#include <algorithm>

using namespace Quillmark;

void PanDragEdits::begin(IValue* value)
{
    if (!value || editing(value))
        return;
    value->edit(true);
    m_open.push_back(value);
}

void PanDragEdits::end()
{
    // The flag and the list are cleared before the first edit(false), so code that call reaches
    // sees no drag running, and a nested end() finds nothing to end twice.
    m_running = false;
    std::vector<IValue*> open;
    open.swap(m_open);
    for (IValue* value : open)
        value->edit(false);
}

void PanDragEdits::forget(IValue* value)
{
    m_open.erase(std::remove(m_open.begin(), m_open.end(), value), m_open.end());
}

void PanDragEdits::forgetAll()
{
    m_open.clear();
    m_running = false;
}

bool PanDragEdits::editing(IValue* value) const
{
    return std::find(m_open.begin(), m_open.end(), value) != m_open.end();
}

bool PanDragEdits::hasDefault(IValue& value)
{
    // Only the success of the query counts; the default itself is discarded.
    float fallback = 0;
    return value.getFloatDefault(&fallback);
}

void PanDragEdits::resetInEdit(IValue& value)
{
    UValueEditGuard bracket(value);
    value.resetToDefault();
}
