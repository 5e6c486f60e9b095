#pragma once

#include "base/modules/headamp/IPRAM_PrmAccessor2.h"

namespace PRAM {

// The accessor's stage boxes of the second family (kinds kQvm... of PRAM_ParamId), as
// IPRAM_PrmAccessor2 does for the first.
class IPRAM_PrmAccessor3 : public IPRAM_PrmAccessor2 {
public:
    static constexpr Quillmark::FUID iid { 0x91B2C0ED, 0xAEA74F2D, 0x98B19E40, 0x39DAB31A };

    virtual bool isQVMUnit(Quillmark::int32 receiveChannel) = 0;
    virtual Quillmark::IValue* getQVMParamValue(Quillmark::int32 receiveChannel, Quillmark::int32 kind) = 0;
    virtual Quillmark::int32 getQVMParamKind(Quillmark::IValue* value) = 0;
    virtual void enumQVMParams(Quillmark::TContainer<Quillmark::IValue*>* list) = 0;

protected:
    ~IPRAM_PrmAccessor3() = default;
};

} // namespace PRAM
