#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The application as a component beside it sees it, in 8-bit texts (the ANSI code page).
// Each text answered is a copy that the service keeps until the same operation is called
// again. Main thread only, except postOpenFile.
class IApplicationService : public FUnknown {
public:
    static constexpr FUID iid { 0x3F6B21C4, 0x7A0D4E85, 0xB1C9560E, 0xD24A9F17 };

    virtual const char8* getApplicationName8() = 0;
    virtual const char8* getVersion8() = 0;
    virtual const char8* getBuild8() = 0;
    // The module folder's full path, cut to size units with its terminator; kResultOk, also
    // for a null buffer (nothing written).
    virtual tresult copyModuleFolder8(char8* buffer, int32 size) = 0;
    // The frame window's native handle in a stand-alone application, else null; kResultOk.
    virtual tresult getFrameWindow(void** window) = 0;
    // The translation service's language code, cut to size units with its terminator.
    virtual tresult copyLanguage(char8* buffer, int32 size) = 0;
    // The translation of text, copied when it is shorter than size, else an empty text;
    // kInvalidArgument without text or buffer.
    virtual tresult translate(const char8* text, char8* buffer, int32 size) = 0;
    // With perform the command service performs the command, else it tells whether the
    // command can be performed now; its answer.
    virtual tresult doCommand(const char8* category, const char8* name, bool perform) = 0;
    // Has the application open the file at path (with the project folder when given) on the
    // main thread; any thread.
    virtual tresult postOpenFile(const char8* path, const char8* projectFolder) = 0;
    // A further interface of the application: 0 and *obj, or 1 when it offers none.
    virtual tresult queryApplication(const FUID& iid, void** obj) = 0;

protected:
    ~IApplicationService() = default;
};

} // namespace Quillmark
