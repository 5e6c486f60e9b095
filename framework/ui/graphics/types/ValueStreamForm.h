#pragma once

#include "base/objects/streams/CmStreamContext.h"

namespace Quillmark {

// Ends the reading of a drawing value's stream form. complete is false when one of its
// fields fell short of the stream's end (the streamer then made it 0); that is recorded as
// a value read error, so the value answers false even where the stream stays valid.
inline bool finishValueRead(CmStreamContext& context, bool complete)
{
    if (!complete)
        context.setError(CmStreamContext::kValueReadError, nullptr);
    return context.checkError() == 0;
}

} // namespace Quillmark
