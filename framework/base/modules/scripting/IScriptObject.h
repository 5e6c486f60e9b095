#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class VariantValue;
struct FScriptArgs;
struct FScriptClassInfo;

// The face of a script object that a script engine sees. Member operations answer
// kDone or kNotHandled.
class IScriptObject : public FUnknown {
public:
    static constexpr FUID iid { 0xA56990AE, 0x9FB04964, 0x99AED9F6, 0x821F177A };
    static constexpr int32 kDone = 0;
    static constexpr int32 kNotHandled = 1;

    // The object's class; its first field is the class name. Null for a bare object.
    virtual const FScriptClassInfo* getClassInfo() = 0;
    virtual int32 setProperty(int32 id, const VariantValue& value) = 0;
    virtual int32 getProperty(int32 id, VariantValue& out) = 0;
    virtual int32 invoke(int32 methodId, const FScriptArgs& args, VariantValue& result) = 0;

protected:
    ~IScriptObject() = default;
};

} // namespace Quillmark
