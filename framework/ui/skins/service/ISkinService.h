#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IPlugController;
class IWindow;

// A private skin for other modules: whoever creates the skin service component by one of
// its class ids (the four ids below) loads a skin through this interface and builds views,
// windows, popups, plug views and dialogs from its templates. Controllers are plug-in
// controllers, wrapped for the call. Results: kResultOk, kResultFalse for a failure,
// kInvalidArgument. Objects handed out carry a reference for the caller.
class ISkinService : public FUnknown {
public:
    static constexpr FUID iid { 0x83424C65, 0xEFD34800, 0xBD108C37, 0x0499F9D4 };
    // The further ids the service answers, also class ids of the component.
    static constexpr FUID kSecondIid { 0x4B699972, 0x070841EB, 0x9CCA42E1, 0x60F5FA2D };
    static constexpr FUID kThirdIid { 0x8C0DB48D, 0x2E974D18, 0x98529AE4, 0xF712ACE7 };
    static constexpr FUID kFourthIid { 0xE370ECCB, 0x734C4963, 0x9C62A86F, 0x4BF92E03 };

    // path: an "FNPath" (else kInvalidArgument).
    virtual tresult loadSkinFromPath(FUnknown* path) = 0;
    // The module's raw-data resource of that name as skin XML.
    virtual tresult loadSkinFromResource(void* module, const char16* name) = 0;
    // The module's raw-data resource of that name as a resource archive holding "skin.xml".
    virtual tresult loadSkinArchiveFromResource(void* module, const char16* name) = 0;
    // Merges skin XML into the skin; always kResultOk.
    virtual tresult addSkinText(const char8* text) = 0;
    // kResultOk when the dialog was confirmed or has no Cancel button.
    virtual tresult runPlugDialog(const char8* templateName, IPlugController* controller) = 0;
    // The template in a new document window, and in a new panel window.
    virtual tresult openTemplateWindowType1(const char8* templateName, IPlugController* controller, IWindow** window)
        = 0;
    virtual tresult openTemplateWindowType2(const char8* templateName, IPlugController* controller, IWindow** window)
        = 0;
    virtual tresult createPlugView(const char8* templateName, IPlugController* controller, FUnknown** view) = 0;
    virtual tresult getBitmap(const char8* name, FUnknown** bitmap) = 0;
    // The template's view wrapped in a plug view for a host: the old form, and the current
    // one.
    virtual tresult createPlugViewObsolete(const char8* templateName, IPlugController* controller, FUnknown** plugView)
        = 0;
    virtual tresult createHostPlugView(const char8* templateName, IPlugController* controller, FUnknown** plugView)
        = 0;
    // The template in a popup window; closeOnDeactivate sets UPopupWindow::kCloseOnDeactivate.
    virtual tresult openPopup(const char8* templateName, IPlugController* controller, bool closeOnDeactivate,
        IWindow** window)
        = 0;
    // The template in a popup window that closes after milliseconds when they are positive.
    virtual tresult openPopupWithTimeout(const char8* templateName, IPlugController* controller, int32 milliseconds,
        IWindow** window)
        = 0;

protected:
    ~ISkinService() = default;
};

} // namespace Quillmark
