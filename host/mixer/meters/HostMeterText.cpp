/*
 * Formats a meter's decibels for display, one way only.
 */
#include "host/mixer/meters/HostMeterText.h"

#include "base/core/string/IString.h"
#include "base/runtime/valueobjects/IValue.h"

#include <cstdio>

using namespace Quillmark;

namespace hostsim {

tresult HostMeterText::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IValueFormatter>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult HostMeterText::toText(IValue* value, IString* text)
{
    if (!value || !text)
        return kInvalidArgument;
    // Silence is judged by the normalised value, not by a decibel figure: with a minimum of -144,
    // exactly -144 reads "-oo" and -143.9 still reads as a number.
    if (value->getNormalized() <= 0) {
        text->setText8(kSilence);
        return kResultOk;
    }
    char decibels[32];
    std::snprintf(decibels, sizeof decibels, "%.1f", value->getFloatValue());
    text->setText8(decibels);
    return kResultOk;
}

} // namespace hostsim
