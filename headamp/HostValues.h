#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {
class IHostServiceDirectory;
class IValue;
} // namespace Quillmark

// The module's value objects, made by the host by class id and answered as IValue; null
// when the host makes none. Each starts at its initial value, unnotified.
namespace PRAM {

// An integer from 0 to maximum whose default (and initial value) is initial.
Quillmark::OPtr<Quillmark::IValue> makeHostInteger(Quillmark::IHostServiceDirectory* hostContext,
    Quillmark::int32 maximum, Quillmark::int32 initial);
// An on/off value, off.
Quillmark::OPtr<Quillmark::IValue> makeHostSwitch(Quillmark::IHostServiceDirectory* hostContext);
// A text, empty.
Quillmark::OPtr<Quillmark::IValue> makeHostText(Quillmark::IHostServiceDirectory* hostContext);

} // namespace PRAM
