#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The files of a plug-in, such as the bitmaps of its skin.
class IPlugFileAccess : public FUnknown {
public:
    static constexpr FUID iid { 0x4B99140E, 0x67E44D4C, 0xA93F8F4F, 0xCEE79F70 };

    // With buffer null, size receives the file's size; else size comes in as the size of
    // buffer and receives the count of bytes written.
    virtual tresult readFile(const char16* path, void* buffer, int64* size) = 0;

protected:
    ~IPlugFileAccess() = default;
};

} // namespace Quillmark
