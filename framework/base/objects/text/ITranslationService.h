#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The translation table as other modules reach it, by either class id.
class ITranslationService : public FUnknown {
public:
    static constexpr FUID iid { 0xACA41C61, 0xEEA94EFE, 0x9C61A09F, 0xFC185D47 };
    static constexpr FUID iid2 { 0x43634416, 0x41C14C3B, 0x85593DE8, 0xAA53E652 };

    // Reads a translation file held in memory; line, when given, is set to 0. 0 when the
    // file was read, 1 otherwise.
    virtual int32 loadFromMemory(const char8* data, int32 size, int32* line) = 0;
    // A slot without function, kept so that the later ones stay in place: kNotImplemented.
    virtual int32 reserved() = 0;
    // Copies the current language code with its terminator into buffer (room for 3).
    virtual int32 getLanguageCode(char8* buffer) = 0;
    // The translation of source, cut to size - 1 units and always terminated.
    // kInvalidArgument for a null source or buffer or a size of 0.
    virtual int32 getText(const char16* source, char16* buffer, int32 size) = 0;
    virtual const char16* translate(const char16* source) = 0;
    // Reads the translation resource name of a module (this one when module is null),
    // once per key. 0 when read, 1 otherwise.
    virtual int32 loadResource(void* module, const char16* name, const char8* key) = 0;

protected:
    ~ITranslationService() = default;
};

} // namespace Quillmark
