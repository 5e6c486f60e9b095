/*
 * Keeps one value object per name, made when the name is first asked for and held as long as the
 * container. Later requests for that name reach the same object and see its current state. The
 * resolution and position mode are only stored and do not alter the values.
 */
#include "base/modules/host/HostWheelValues.h"

#include "base/modules/host/HostValue.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostStringValue.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <limits>
#include <string_view>

namespace Quillmark {

tresult HostWheelValues::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostWheelValues>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult HostWheelValues::setResolution(int32 steps)
{
    // A refused count leaves the earlier resolution in place.
    if (steps <= 0)
        return kInvalidArgument;
    m_resolution = steps;
    return kResultOk;
}

tresult HostWheelValues::setPositionMode(const char8* name)
{
    if (!name || !*name)
        return kInvalidArgument;
    m_positionMode = name;
    return kResultOk;
}

tresult HostWheelValues::getValue(const char8* name, IValue** value)
{
    if (!name || !*name || !value)
        return kInvalidArgument;
    // A new name gets a null entry here, which one of the branches below fills.
    IPtr<FUnknown>& held = m_values[name];
    if (!held && std::string_view(name) == kDirectTimeValue) {
        auto* made = new HostValue<IHostStringValue, UStringValue>;
        held = adoptRef<FUnknown>(static_cast<IHostStringValue*>(made));
    } else if (!held) {
        auto* made = new HostValue<IHostIntValue, UIntValue>;
        if (std::string_view(name) == kWheelValue) {
            // The wheel value takes the full int32 range; other integers keep the range UIntValue
            // starts with.
            made->setMin(std::numeric_limits<int32>::min());
            made->setMax(std::numeric_limits<int32>::max());
        }
        held = adoptRef<FUnknown>(static_cast<IHostIntValue*>(made));
    }
    // Answers the value object inside the wrapper, while m_values keeps the wrapper.
    return held->queryInterface(IValue::iid, reinterpret_cast<void**>(value));
}

} // namespace Quillmark
