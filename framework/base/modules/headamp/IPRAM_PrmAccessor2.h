#pragma once

#include "base/core/templates/TContainer.h"
#include "base/modules/headamp/IPRAM_PrmAccessor.h"

namespace PRAM {

// The accessor's stage boxes of the first family, by the receive channel (the audio input
// index) that a stage-box channel feeds and the parameter kind (kVoa... of PRAM_ParamId).
class IPRAM_PrmAccessor2 : public IPRAM_PrmAccessor {
public:
    static constexpr Quillmark::FUID iid { 0x43C36F27, 0xED4541CB, 0xA013B4BF, 0xAFDBBC5F };

    // Whether a stage box of this family feeds the receive channel.
    virtual bool isVoaUnit(Quillmark::int32 receiveChannel) = 0;
    // Null when no stage box of this family feeds the channel or for another kind.
    virtual Quillmark::IValue* getVoaParamValue(Quillmark::int32 receiveChannel, Quillmark::int32 kind) = 0;
    // The kind of a value of this family; 0 for any other value.
    virtual Quillmark::int32 getVoaParamKind(Quillmark::IValue* value) = 0;
    // Empties list, then adds every value of this family's stage boxes.
    virtual void enumVoaParams(Quillmark::TContainer<Quillmark::IValue*>* list) = 0;

protected:
    ~IPRAM_PrmAccessor2() = default;
};

} // namespace PRAM
