#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Receives the declared languages and the translations of a translation file.
class ITranslationSink {
public:
    virtual int32 addLanguage(const char8* code, const char16* name) = 0;
    // 0 when the entry was stored, 1 when it was ignored, kResultFailed to stop reading.
    virtual int32 addTranslation(const char16* source, const char8* code, const char16* text) = 0;

protected:
    ~ITranslationSink() = default;
};

} // namespace Quillmark
