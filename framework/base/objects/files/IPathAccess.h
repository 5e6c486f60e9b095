#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

struct FileTypeRecord;

// A path for code that knows only interfaces. Buffers are caller-owned UTF-16 arrays of
// kBufferSize units; longer texts are cut to kBufferSize - 1 units and terminated. Every
// operation answers 0 for success.
class IPathAccess : public FUnknown {
public:
    static constexpr FUID iid { 0x0AF38EA1, 0x40F24B14, 0x965BF97C, 0xA4FF94D1 };
    // An older id of the same interface, answered alike.
    static constexpr FUID iidVersion1 { 0xABB7F02D, 0xFB4C40CC, 0x818F7450, 0x366BE173 };
    static constexpr int32 kBufferSize = 1024;

    virtual tresult getFullPath(char16* buffer) = 0;
    // Kinds other than 1, 2 and 3 become 0 (file).
    virtual tresult setPath(const char16* text, int32 kind) = 0;
    virtual tresult setName(const char16* text) = 0;
    virtual tresult getName(char16* buffer) = 0;
    virtual tresult getFolder(char16* buffer) = 0;
    // 0 file, 1 folder (special folders too), 2 link; kind is untouched otherwise.
    virtual tresult getKind(int32& kind) = 0;
    virtual tresult descend(const char16* text, int32 kind) = 0;
    virtual tresult ascend() = 0;
    virtual tresult getFileType(FileTypeRecord& record) = 0;
    virtual tresult setFileType(const FileTypeRecord& record) = 0;
    virtual tresult makeUnique() = 0;
    // The clone's path face with one reference for the caller, or null.
    virtual tresult clone(IPathAccess*& result) = 0;
    virtual tresult applyFileTypeExtension(bool replace) = 0;
    // 1, with the buffer untouched, when there is no extension of fewer than 32 characters.
    virtual tresult getExtension(char16* buffer) = 0;
    virtual tresult getNameWithoutExtension(char16* buffer) = 0;
};

} // namespace Quillmark
