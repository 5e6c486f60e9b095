#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/skins/service/ISkinColorLookup.h"
#include "ui/skins/service/ISkinColorTransforms.h"
#include "ui/skins/service/ISkinService.h"
#include "ui/views/window/ICloseWindowNotification.h"

#include <vector>

namespace Quillmark {

class PlatformResource;
class UIWizard;
class UView;
class UWindow;

// The skin service component: a skin holder of its own offered to other modules through
// ISkinService (under four ids, which are also its class ids), ISkinColorTransforms and
// ISkinColorLookup (answered for the FUnknown id); the FObject id answers its UIWizard. Its
// holder is the current one while it builds. It keeps the windows it opened until they
// close and closes those still open when it goes. Main thread only.
class USkinService : public CmObject,
                     public ISkinService,
                     public ISkinColorTransforms,
                     public ISkinColorLookup,
                     public ICloseWindowNotification {
    QM_CLASS(USkinService, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // The alert after a failed load starts with this text.
    static constexpr const char8* kLoadFailedText = "Skin validation failed: ";

    // Its holder becomes the current one only when there is none.
    USkinService();
    USkinService(const USkinService&) = delete;
    USkinService& operator=(const USkinService&) = delete;
    // Closes the windows still open; releases the holder.
    ~USkinService() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return nullptr; }

    UIWizard& getWizard() const { return *m_wizard; }

    // ISkinService
    tresult loadSkinFromPath(FUnknown* path) override;
    tresult loadSkinFromResource(void* module, const char16* name) override;
    tresult loadSkinArchiveFromResource(void* module, const char16* name) override;
    tresult addSkinText(const char8* text) override;
    tresult runPlugDialog(const char8* templateName, IPlugController* controller) override;
    tresult openTemplateWindowType1(const char8* templateName, IPlugController* controller, IWindow** window) override;
    tresult openTemplateWindowType2(const char8* templateName, IPlugController* controller, IWindow** window) override;
    tresult createPlugView(const char8* templateName, IPlugController* controller, FUnknown** view) override;
    tresult getBitmap(const char8* name, FUnknown** bitmap) override;
    tresult createPlugViewObsolete(const char8* templateName, IPlugController* controller, FUnknown** plugView) override;
    tresult createHostPlugView(const char8* templateName, IPlugController* controller, FUnknown** plugView) override;
    tresult openPopup(const char8* templateName, IPlugController* controller, bool closeOnDeactivate,
        IWindow** window) override;
    tresult openPopupWithTimeout(const char8* templateName, IPlugController* controller, int32 milliseconds,
        IWindow** window) override;

    // ISkinColorTransforms
    tresult applyColorTransforms(IColorTransformProvider* provider, FUnknown* context, int32 flags) override;
    tresult getTransformState(int32* state) override;
    tresult commitTransformState() override;

    // ISkinColorLookup
    tresult getColorAndGroup(const char8* name, uint32* color, uint32* group) override;
    tresult getColor(const char8* name, uint32* color) override;

    // ICloseWindowNotification: a window it opened closes.
    void windowClosed(IWindow* window) override;

private:
    // A load run with the default scheme kept; a failure shows the alert.
    template<typename Load>
    tresult runLoad(Load load);
    tresult loadResource(void* module, const char16* name, bool archive);
    // The template built with the holder current into a new window of type; the window
    // with a reference for the caller (null when the view got none).
    tresult openTemplateWindow(const char8* templateName, IPlugController* controller, int32 type,
        IPtr<UWindow>& window);
    static tresult handOut(IPtr<UWindow> window, IWindow** out);
    // The template's view for the plug views; kResultFalse when it is no UView.
    tresult buildPlugViewContent(const char8* templateName, IPlugController* controller, IPtr<UView>& view);
    // True when the template has a size limit: its host plug view can be resized.
    bool hasSizeLimit(const char8* templateName) const;

    OPtr<UIWizard> m_wizard;
    // Borrowed: each window holds itself until it closes and tells this service then.
    std::vector<UWindow*> m_windows;
};

} // namespace Quillmark
