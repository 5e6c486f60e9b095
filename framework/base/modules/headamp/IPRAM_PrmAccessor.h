#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/object/Types.h"

namespace Quillmark {
class IValue;
}

namespace PRAM {

// The head-amp module's parameter accessor, which other modules create through the host's
// class list by the class name kClassName: the value objects of the serial head amps and the
// assignment of head amps to blocks of eight audio inputs. The operations keep this order;
// other modules call them by place. No operation adds a reference to what it answers.
class IPRAM_PrmAccessor : public Quillmark::FUnknown {
public:
    // Also the class id of the accessor's class.
    static constexpr Quillmark::FUID iid { 0xA1F1CD5E, 0xAC5A4B21, 0xACC55855, 0xD48971A2 };
    static constexpr const Quillmark::char8* kClassName = "PRAM Param Accessor";

    // The value of the parameter (a serial PRAM_ParamId) of the serial unit 1 to
    // getUnitCount; null for a unit or parameter that is not there.
    virtual Quillmark::IValue* getParamValue(Quillmark::int32 unit, Quillmark::int32 paramId) = 0;
    // True once the module's data is ready.
    virtual bool isReady() = 0;
    // Changes when the set of head-amp units or their values changes.
    virtual Quillmark::IValue* getChangeSignal() = 0;
    // The number of serial head-amp units present.
    virtual Quillmark::int32 getUnitCount() = 0;
    // Assigns the unit (0 for none) to the block of inputs that starts at inputChannel (-1 for
    // none), taking the block from the unit that had it.
    virtual void setBlockUnit(Quillmark::int32 unit, Quillmark::int32 inputChannel) = 0;
    // The unit assigned to the block of inputs that starts at inputChannel; 0 when none.
    virtual Quillmark::uint8 getBlockUnit(Quillmark::int32 inputChannel) = 0;
    // Changes when the assignment of units to blocks, and with it the head amps'
    // connection state, changes.
    virtual Quillmark::IValue* getAssignmentSignal() = 0;

protected:
    ~IPRAM_PrmAccessor() = default;
};

} // namespace PRAM
