#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IStringResult;

// The host's file dialog, which asks the user for a file to open or to save.
class IHostFileSelector : public FUnknown {
public:
    static constexpr FUID iid { 0xC1563C82, 0x06D44EB2, 0x86C65348, 0x97D5C700 };

    enum Mode : int32 {
        kOpenFile = 0,
        kSaveFile = 1,
    };

    // The kind of file the dialog offers: its extension and a description, each ended by a
    // zero within its field.
    struct FileType {
        int32 flags;
        char8 extension[8];
        char8 description[64];
    };

    // Runs the dialog with the title; kResultOk and the chosen file's native path (UTF-8)
    // given to path when the user chose one, kResultFalse when the dialog was cancelled.
    virtual tresult selectFile(int32 mode, const char16* title, const FileType& type, IStringResult* path) = 0;

protected:
    ~IHostFileSelector() = default;
};

} // namespace Quillmark
