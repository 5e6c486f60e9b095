// The value classes that a host or another module creates by class id: each creation
// answers the new value's IValue.

#include "base/core/object/MetaClass.h"
#include "base/runtime/valueobjects/UAliasValue.h"
#include "base/runtime/valueobjects/UFloatDefValue.h"
#include "base/runtime/valueobjects/UFloatTransformValue.h"
#include "base/runtime/valueobjects/UIntDefValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UStringValue.h"

namespace Quillmark {

namespace {

// The MetaClass objects below take the addresses of these ids, hence named constants with static
// storage. Being constexpr, they are ready before those objects are constructed. A class is asked
// for by its id, so an id has to stay with its class.
constexpr FUID kOnOffValueId { 0xD2D767F5, 0xA3B74B44, 0x8A8A83FD, 0x04C1B489 };
constexpr FUID kIntValueId { 0x037B1E33, 0xF3644539, 0x92F209B8, 0x2602C80B };
constexpr FUID kFloatValueId { 0x6120B9B1, 0x7B6444D5, 0xA6FFFC83, 0xC0E7C1C7 };
constexpr FUID kStringValueId { 0x96512EB9, 0x2DE84960, 0xB2684A13, 0x1CF7C5F8 };
constexpr FUID kStringListValueId { 0x5730772A, 0x32DA4950, 0xBD57EC7C, 0x821EDC4E };
constexpr FUID kTransformValueId { 0x8464205A, 0x8C3F40AD, 0xB1273E73, 0xE5E485B7 };
constexpr FUID kValueProxyId { 0xE0D57FEA, 0x26C34C06, 0xAAD697C8, 0xD61F8B57 };
constexpr FUID kAliasValueId { 0x927906DE, 0x33A4469A, 0x8026B022, 0xA5D977B0 };

// The cast to IValue settles which interface the caller receives: the FUnknown pointer handed out
// is the one of the value's IValue part, whichever class was created.
FUnknown* valueInterfaceOf(UValue* value)
{
    return static_cast<IValue*>(value);
}

FUnknown* createIntValue()
{
    auto* value = new UIntDefValue(0, 1, 0);
    // This mark sets the integer value apart from the plain creations below and is why it has a
    // function of its own.
    value->setMark15(true);
    return valueInterfaceOf(value);
}

MetaClass onOffValueClass { nullptr, [] { return valueInterfaceOf(new UValue); }, &kOnOffValueId };
MetaClass intValueClass { nullptr, createIntValue, &kIntValueId };
MetaClass floatValueClass { nullptr, [] { return valueInterfaceOf(new UFloatDefValue(0, 1, 0)); },
    &kFloatValueId };
MetaClass stringValueClass { nullptr, [] { return valueInterfaceOf(new UStringValue); },
    &kStringValueId };
MetaClass stringListValueClass { nullptr, [] { return valueInterfaceOf(new UStringListValue); },
    &kStringListValueId };
MetaClass transformValueClass { nullptr,
    [] { return valueInterfaceOf(new UFloatTransformValue); }, &kTransformValueId };
// Starts without a target value, so the creator has to supply one through setValueObject before
// writes have an effect.
MetaClass valueProxyClass { nullptr, [] { return valueInterfaceOf(new UValueProxy); }, &kValueProxyId };
MetaClass aliasValueClass { nullptr, [] { return valueInterfaceOf(new UAliasValue); }, &kAliasValueId };

} // namespace

} // namespace Quillmark
