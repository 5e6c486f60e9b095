/*
 * Builds the keys of one area and wires them together through two sync values. The return keys and
 * one proxy key share the first value, the mix keys and the other proxy key the second. Nothing
 * else happens here after construction; the keys do the work themselves.
 */
#include "extension/masterunit/monitor/MonitorArea.h"

#include "extension/masterunit/keys/AccessBtn.h"
#include "extension/masterunit/monitor/ExtSrcBtn.h"
#include "extension/masterunit/core/JMU_Device.h"
#include "extension/masterunit/core/JMU_Area.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/monitor/MixSrcBtn.h"
#include "extension/masterunit/monitor/crOnOffBtn.h"
#include "extension/masterunit/monitor/monStudioBtn.h"
#include "extension/masterunit/monitor/syncExtMixBtn.h"

#include "base/runtime/valueobjects/UIntValue.h"

using namespace Quillmark;

namespace JMU {

namespace {

// Page number handed to the access key; it is not the area number, which is 5 here.
constexpr int32 kMonitorPage = 6;

} // namespace

// The sync values are created in the initialiser list because the keys made in the body are handed
// pointers to them.
MonitorArea::MonitorArea(IHostServiceDirectory* hostContext, JMU_Device* unit)
    : m_extSync(adoptRef<IValue>(new UIntValue(0, 1)))
    , m_mixSync(adoptRef<IValue>(new UIntValue(0, 1)))
{
    JMU_SharedValues* shared = &unit->sharedValues();
    const AccessBtn::Values pages { shared->value(JMU_SharedValues::kDisplayPage), nullptr, nullptr };
    addKey(0, adoptRef(new AccessBtn(hostContext, unit, JMU_Area::MonitorArea, 0, kMonitorPage, pages)), true);
    addKey(1, adoptRef(new syncExtMixBtn(hostContext, 1, shared, m_extSync.get(), unit)), true);
    addKey(2, adoptRef(new syncExtMixBtn(hostContext, 2, shared, m_mixSync.get(), unit)), true);
    // In this area the switch ignores the phones mode when it binds its value.
    addKey(3,
        adoptRef(new crOnOffBtn(
            hostContext, JMU_Area::MonitorArea, 3, "multipleMonitorSource", shared, unit, crOnOffBtn::kOrangeIndex)),
        true);
    for (uint8 element = 5; element <= 8; ++element)
        addKey(element, adoptRef(new monStudioBtn(hostContext, element, shared, unit)), true);
    for (uint8 element = 9; element <= 14; ++element)
        addKey(element, adoptRef(new ExtSrcBtn(hostContext, element, m_extSync.get(), unit)), true);
    for (uint8 element = 17; element <= 24; ++element)
        addKey(element, adoptRef(new MixSrcBtn(hostContext, element, m_mixSync.get(), unit)), true);
    // The order is not ascending: the returns 9 to 14 come before the studio proxies 5 to 8. The
    // list names each key added above; 4, 15 and 16 are absent because no key has those numbers.
    setRefreshOrder({ 0, 1, 2, 3, 9, 10, 11, 12, 13, 14, 5, 6, 7, 8, 17, 18, 19, 20, 21, 22, 23, 24 });
}

MonitorArea::~MonitorArea() = default;

} // namespace JMU
