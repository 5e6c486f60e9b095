#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"

namespace Quillmark {
class IValue;
}

namespace PRAM {

// One SCP unit's client as the device finder and the parameter accessor use it: its life
// (start, stop, lost connection), the publication of its value objects, its name and input
// count, and the value objects of its inputs by kind. Value objects are answered without a
// reference. Main thread only.
class IPRAM_SCPClient {
public:
    // 0 for the stage boxes, 1 for the second family.
    virtual Quillmark::int32 getFamily() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void connectionLost() = 0;
    virtual void publishValues() = 0;
    virtual void withdrawValues() = 0;
    virtual bool isReady() = 0;
    virtual Quillmark::String getDeviceName() = 0;
    virtual Quillmark::int32 getChannelCount() = 0;
    virtual bool is48VOnValue(Quillmark::IValue* value) = 0;
    virtual bool isHPFOnValue(Quillmark::IValue* value) = 0;
    virtual bool isGainCompOnValue(Quillmark::IValue* value) = 0;
    virtual bool isHPFFreqValue(Quillmark::IValue* value) = 0;
    virtual bool isHAGainValue(Quillmark::IValue* value) = 0;
    virtual bool isCompGainValue(Quillmark::IValue* value) = 0;
    virtual Quillmark::IValue* get48VOnValue(Quillmark::int32 channel) = 0;
    virtual Quillmark::IValue* getHPFOnValue(Quillmark::int32 channel) = 0;
    virtual Quillmark::IValue* getGainCompOnValue(Quillmark::int32 channel) = 0;
    virtual Quillmark::IValue* getHPFFreqValue(Quillmark::int32 channel) = 0;
    virtual Quillmark::IValue* getHAGainValue(Quillmark::int32 channel) = 0;
    virtual Quillmark::IValue* getCompGainValue(Quillmark::int32 channel) = 0;

protected:
    ~IPRAM_SCPClient() = default;
};

} // namespace PRAM
