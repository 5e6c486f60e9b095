/*
 * Fills a fixed set of host values in the constructor, which value and wheelValue later only hand
 * out. The integers come from a spec table through makeSharedValue, the wheel entry from the
 * host's jog-wheel container once that is set up. A lookup that fails leaves its entry null, and
 * readers have to expect that.
 */
#include "extension/masterunit/core/JMU_SharedValues.h"

#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostWheelValues.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JMU {

namespace {

struct SharedValueSpec {
    JMU_SharedValues::Entry entry;
    // 0: the value keeps the host's maximum (entry 0's is set by the device).
    int32 maximum;
    int32 start;
};

// Each row names its slot, so kWheelValues and kWheel can be left out here. The maximum 8191 is
// 2^13 - 1, room for bits 0 to 12; 7 is the sum of the modifier bits 1, 2 and 4.
constexpr SharedValueSpec kSharedValueSpecs[] {
    { JMU_SharedValues::kDisplayPage, 0, 11 },
    { JMU_SharedValues::kDspSubPage, 3, 0 },
    { JMU_SharedValues::kMonitorTarget, 12, 0 },
    { JMU_SharedValues::kHeldSource, 15, 0 },
    { JMU_SharedValues::kPhonesMode, 1, 0 },
    { JMU_SharedValues::kDisplayManagerMode, 2, 0 },
    { JMU_SharedValues::kEncoderPush, 1, 1 },
    { JMU_SharedValues::kButtonState, 3, 0 },
    { JMU_SharedValues::kStartState, 3, 0 },
    { JMU_SharedValues::kUserAssignLeds, 8191, 0 },
    { JMU_SharedValues::kTransportTouched, 1, 0 },
    { JMU_SharedValues::kWheelMode, 12, 0 },
    { JMU_SharedValues::kModifiers, 7, 0 },
    { JMU_SharedValues::kToolMode, 2, 0 },
    { JMU_SharedValues::kLocatorEdit, 3, 0 },
    { JMU_SharedValues::kWheelBlocked, 1, 0 },
};

IPtr<IValue> makeSharedValue(IHostServiceDirectory* hostContext, const SharedValueSpec& spec)
{
    const OPtr<IHostIntValue> made = lookupHostService<IHostIntValue>(hostContext);
    if (!made)
        return nullptr;
    IPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(made.get()));
    if (!value)
        return nullptr;
    // Set before the start value, so that the start is written under the maximum of its own row.
    if (spec.maximum > 0)
        value->setMax(spec.maximum);
    value->setValueNotify(spec.start, false);
    return value;
}

} // namespace

JMU_SharedValues::JMU_SharedValues(IHostServiceDirectory* hostContext)
{
    for (const SharedValueSpec& spec : kSharedValueSpecs)
        m_values[size_t(spec.entry)] = makeSharedValue(hostContext, spec);
    OPtr<IHostWheelValues> wheel = lookupHostService<IHostWheelValues>(hostContext);
    if (!wheel)
        return;
    wheel->setResolution(kWheelResolution);
    wheel->setPositionMode(kPositionMode);
    IValue* zoom = nullptr;
    // getValue hands over a reference; this value is set once and not kept, so the reference is
    // given back here.
    if (wheel->getValue(kZoomBasedTimeChange, &zoom) == kResultOk && zoom) {
        zoom->setValueNotify(1, false);
        zoom->release();
    }
    IValue* wheelValue = nullptr;
    if (wheel->getValue(kWheelValueName, &wheelValue) == kResultOk)
        m_values[kWheel] = adoptRef(wheelValue);
    m_wheelValues = wheel;
}

JMU_SharedValues::~JMU_SharedValues()
{
    m_values[kWheel] = nullptr;
    // Runs from 17 down to 0 and drops the container at its own number 11, after the wheel value
    // taken from it.
    for (int32 entry = kEntryCount - 1; entry >= 0; --entry) {
        if (entry == kWheelValues)
            m_wheelValues = nullptr;
        m_values[size_t(entry)] = nullptr;
    }
}

IPtr<IValue> JMU_SharedValues::wheelValue(const char8* name) const
{
    IValue* value = nullptr;
    if (!m_wheelValues || m_wheelValues->getValue(name, &value) != kResultOk || !value)
        return nullptr;
    return adoptRef(value);
}

IValue* JMU_SharedValues::value(Entry entry) const
{
    QM_ASSERT(entry >= 0 && entry < kEntryCount && entry != kWheelValues, "no integer value of this entry");
    // kWheelValues lies within this range, but its slot is never filled, so it gives null as well.
    if (entry < 0 || entry >= kEntryCount)
        return nullptr;
    return m_values[size_t(entry)].get();
}

} // namespace JMU
