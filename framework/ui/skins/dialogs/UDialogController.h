#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/FString.h"
#include "ui/views/controller/FController.h"

namespace Quillmark {

class UWindow;

// The controller of a modal dialog built from a skin template: runModal builds the
// template with this controller into a standard dialog, makes the control whose tag
// getDefaultControlTag answers the dialog's default control, and runs it until it closes;
// closeDialog closes it from inside. Its skin controller operations answer nothing, as
// FController's do; subclasses publish the values and views of their template.
//
// The dialog window is borrowed while it runs.
class UDialogController : public FController {
    QM_CLASS(UDialogController, FController)
public:
    // The tag of the dialog's "ok" button.
    static constexpr int32 kOkTag = 1;
    // The message the dialog sends its controller as it starts its modal run.
    static constexpr const char8* kBeginModalMessage = "Window beginModal";

    // ownerData may be null; it is held.
    UDialogController(const char8* templateName, CmObject* ownerData);
    UDialogController(const UDialogController& other);
    UDialogController& operator=(const UDialogController&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UDialogController(*this); }

    // True when the dialog was confirmed (or has no Cancel button); false when cancelled
    // or when the template is missing or builds nothing.
    bool runModal(uint32 flags, const char16* title);
    // Closes the running dialog; false when none runs.
    bool closeDialog();
    // kOkTag.
    virtual int32 getDefaultControlTag() { return kOkTag; }

    // kBeginModalMessage keeps the dialog window and marks its default control.
    int32 handleMessage(FMessage& message) override;

    const FString& getTemplateName() const { return m_templateName; }
    CmObject* getOwnerData() const { return m_ownerData.get(); }
    UWindow* getDialog() const { return m_dialog; }

private:
    FString m_templateName;
    IPtr<CmObject> m_ownerData;
    UWindow* m_dialog = nullptr;
};

} // namespace Quillmark
