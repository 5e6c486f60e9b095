/*
 * Turns item sizes into positions and back along one axis. Sizes and their running sums are kept
 * unzoomed; the sums are computed on demand by updateEnds, and a change to the items clears
 * kEndsValid to force that. Results are scaled only while kZoomed is set, which is left to callers
 * of setFlags, whereas zoom and unzoom apply the factor regardless. The zoom value reports back to
 * the scale as its target, and notify passes that on to the scale's own dependents.
 */
#include "base/runtime/valueobjects/UScale.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"

#include <algorithm>
#include <cmath>

namespace Quillmark {

UScale::UScale(double zoom, double minZoom, double maxZoom)
{
    OPtr<UZoomValue> value = adoptRef(new UZoomValue(minZoom, static_cast<int32>(std::trunc(maxZoom))));
    m_zoomValue = value.get();
    m_zoomValue->setTarget(this, 0, false);
    m_zoomValue->setZoom(zoom, false);
    // Set last, so a report from the zoom value during the set-up above is ignored by notify.
    m_notifyOn = true;
}

UScale::UScale(const UScale& other)
    : CmObject(other)
    , m_notifyOn(other.m_notifyOn)
    , m_defaultSize(other.m_defaultSize)
    , m_zoomValue(other.m_zoomValue)
    , m_listener(other.m_listener)
    , m_flags(other.m_flags)
{
    for (const Item& item : other.m_items)
        m_items.add(item);
}

UScale::~UScale()
{
    // A copy shares the zoom value without becoming its target, so destroying the copy must leave
    // the other scale's connection alone.
    if (m_zoomValue->getTarget() == this)
        m_zoomValue->setTarget(nullptr, 0, false);
}

void UScale::setZoom(double z)
{
    m_zoomValue->setZoom(z, m_notifyOn);
}

void UScale::setZoomRange(double minZoom, double maxZoom)
{
    m_zoomValue->setZoomRange(minZoom, maxZoom, false);
}

void UScale::setDefaultSize(int32 size)
{
    m_defaultSize = size;
    tellDependents();
}

int32 UScale::getDefaultSize() const
{
    return isZoomed() ? zoom(m_defaultSize) : m_defaultSize;
}

int32 UScale::addItem(CmObject*, int32 size)
{
    m_items.add(Item { size, -1 });
    m_flags &= ~kEndsValid;
    tellDependents();
    return m_items.count();
}

void UScale::removeItem(int32 number)
{
    if (number < 1 || number > m_items.count())
        return;
    m_items.removeAt(number - 1);
    m_flags &= ~kEndsValid;
}

void UScale::removeAllItems()
{
    m_items.removeAll();
    m_flags &= ~kEndsValid;
    tellDependents();
}

int32 UScale::getItemSize(int32 index)
{
    QM_ASSERT(index >= 0 && index < m_items.count());
    if (index < 0 || index >= m_items.count())
        return 0;
    int32 size = m_items.at(index).size;
    return isZoomed() ? zoom(size) : size;
}

// Sizes 20, 30 and 10 give the ends 20, 50 and 60. getIndexAt searches these ends, so they must be
// current before it does.
void UScale::updateEnds()
{
    if (m_flags & kEndsValid)
        return;
    int32 sum = 0;
    for (Item& item : m_items) {
        sum += item.size;
        item.end = sum;
    }
    m_flags |= kEndsValid;
}

bool UScale::getItemPosition(int32 index, int32& position)
{
    updateEnds();
    int32 count = m_items.count();
    position = 0;
    // An item starts where the one before it ends: with ends 20, 50, 60 and default size 20, index
    // 1 starts at 20 and index 4 at 60 + 20 = 80.
    if (index > 0 && count > 0)
        position = m_items.at(std::min(index - 1, count - 1)).end;
    if (index > count)
        position += (index - count) * m_defaultSize;
    // Scaling the sum once keeps truncation from adding up: two items of 5 at 1.5 end at 15,
    // although getItemSize gives 7 for each.
    if (isZoomed())
        position = zoom(position);
    return true;
}

bool UScale::getIndexAt(int32 position, int32& index)
{
    updateEnds();
    if (isZoomed())
        position = unzoom(position);
    int32 count = m_items.count();
    int32 total = count > 0 ? m_items.at(count - 1).end : 0;
    if (position >= total) {
        // Position 80 past a total of 60 gives index 3 + 20 / 20 = 4 for three items. A default
        // size of 0 gives the count instead of dividing by zero.
        index = count + (m_defaultSize > 0 ? (position - total) / m_defaultSize : 0);
        return false;
    }
    // The first item whose end lies beyond the position holds it.
    const Item* found = std::upper_bound(m_items.begin(), m_items.end(), position,
        [](int32 at, const Item& item) { return at < item.end; });
    index = static_cast<int32>(found - m_items.begin());
    return true;
}

int32 UScale::zoom(int32 value) const
{
    return zoom(static_cast<double>(value));
}

int32 UScale::zoom(double value) const
{
    return static_cast<int32>(std::trunc(getZoom() * value));
}

int32 UScale::unzoom(int32 value) const
{
    return unzoom(static_cast<double>(value));
}

int32 UScale::unzoom(double value) const
{
    return static_cast<int32>(std::trunc(value / getZoom()));
}

void UScale::tellDependents()
{
    if (m_notifyOn)
        changed(UValue::kChanged);
}

void UScale::notify(CmObject* changedObject, int32)
{
    if (changedObject != m_zoomValue.get() || !m_notifyOn)
        return;
    // Raised before changed, so a dependent can tell a zoom change from a change to the items;
    // updateDone lowers it again.
    m_flags |= kZoomChanged;
    changed(UValue::kChanged);
}

void UScale::updateDone(int32 message)
{
    m_flags &= ~kZoomChanged;
    CmObject::updateDone(message);
}

int32 UScale::handleMessage(FMessage& message)
{
    bool edit = message.isMessage("BeginEdit") || message.isMessage("EndEdit");
    if (!edit || !m_listener || message.getObject("Value") != m_zoomValue.get())
        return CmObject::handleMessage(message);
    // The listener gets the same message with the scale added, and its answer is not passed back.
    message.setObject("Scale", this, false);
    m_listener->handleMessage(message);
    return 1;
}

bool UScale::isEqual(const CmObject* other) const
{
    if (!other || !other->isTypeOf("UScale", true))
        return false;
    auto* scale = static_cast<const UScale*>(other);
    if (scale->getMaxZoom() != getMaxZoom() || scale->getMinZoom() != getMinZoom()
        || scale->getZoom() != getZoom() || scale->m_defaultSize != m_defaultSize
        || scale->m_items.count() != m_items.count())
        return false;
    // Items compare by size alone, so it does not matter whether either side has computed its
    // ends. The count test above must come first, as std::equal reads as many items from the
    // second list as the first one has.
    return std::equal(m_items.begin(), m_items.end(), scale->m_items.begin());
}

} // namespace Quillmark
