#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IHostWindow;
class IPlugController;

// The host's window service: it builds windows and dialogs from the skin templates of the
// resource archives that modules register with it. Results: kResultOk, kResultFalse,
// kInvalidArgument.
class IHostWindowFactory : public FUnknown {
public:
    static constexpr FUID iid { 0x05EAEE7B, 0x921C46BC, 0x82170E4B, 0x31ABAD48 };

    // Loads the module's raw-data resource of that name as a skin archive; registering one
    // archive again answers kResultOk and loads nothing.
    virtual tresult registerSkinArchive(void* module, const char16* name) = 0;
    // The template of a registered archive in a new window, its values asked of
    // controller (may be null); the window with one reference for the caller in *window.
    // kResultFalse and null when no registered archive has the template.
    virtual tresult createWindow(const char8* templateName, IPlugController* controller, IHostWindow** window) = 0;
    // Runs the template as a modal dialog: kResultOk when it was confirmed.
    virtual tresult runDialog(const char8* templateName, IPlugController* controller) = 0;

protected:
    ~IHostWindowFactory() = default;
};

} // namespace Quillmark
