#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A script error as the engine reports it; every text may be null.
struct FScriptError {
    uint32 number = 0;
    const char8* quotedText = nullptr;
    const char8* sourceName = nullptr;
    uint32 line = 0;
    const char8* message = nullptr;
};

// Called by a script engine for each script error.
class IScriptErrorHandler : public FUnknown {
public:
    static constexpr FUID iid { 0x6DCCF036, 0x0665437F, 0xBBE8998F, 0xA16820E1 };

    virtual void reportError(const FScriptError& error) = 0;

protected:
    ~IScriptErrorHandler() = default;
};

} // namespace Quillmark
