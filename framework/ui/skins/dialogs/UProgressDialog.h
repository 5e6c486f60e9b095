#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/controls/dialogs/UModalDialog.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

class UProgressDialogController;
class UValue;

// The non-modal window of a long operation: its title, info text, progress bar, the
// estimate of the time left (style kShowTimeLeft) and an "Abort" button when the caller
// gave a cancel flag. It is built from the skin template "UProgressDialog" when the skin
// has one, else from a fixed layout. Nothing runs modally: the caller keeps working,
// updates the dialog, polls its cancel flag (which Abort and Esc set) and closes it; the
// user cannot close it otherwise.
class UProgressDialog : public UModalDialog {
    QM_CLASS(UProgressDialog, UModalDialog)
public:
    // Style bits; every bit also goes to the progress bar (0x4 makes it a busy bar).
    static constexpr int32 kShowTimeLeft = 0x10;
    static constexpr const char8* kTemplateName = "UProgressDialog";
    // The window's style without a template: title and frame in the dialog look.
    static constexpr uint32 kDefaultWindowStyle = kTitle | kFrame | kLookExtra;
    static constexpr int32 kAbortWidth = 100;

    // The dialog with its values and the fixed layout or the template's.
    UProgressDialog(const char16* title, bool* cancelFlag, int32 style);
    // Copies every field and shares the controller.
    UProgressDialog(const UProgressDialog& other);
    UProgressDialog& operator=(const UProgressDialog&) = delete;
    ~UProgressDialog() override;

    [[nodiscard]] CmObject* clone() const override { return new UProgressDialog(*this); }

    // Texts and the progress bar's range and position; the text setters and the position
    // let the user interface breathe.
    void setInfo(const char16* text);
    void setMinimum(int32 value);
    void setMaximum(int32 value);
    void setPosition(int32 value);
    void setStepText(const char16* text);
    void setStepMinimum(int32 value);
    void setStepMaximum(int32 value);
    void setStepPosition(int32 value);
    int32 getStepPosition();

    // A first flag shows the template's Abort control or adds an "Abort" button.
    void setCancelFlag(bool* cancelFlag);
    bool* getCancelFlag() const { return m_cancelFlag; }
    bool isCanceled() const { return m_canceled; }
    int32 getDialogStyle() const { return m_style; }
    // Puts a changed estimate for fraction into "time".
    void showTimeLeft(float fraction);
    // The bar bound to "progress"; it takes the dialog's style.
    void setProgressControl(UControl* control);
    UControl* getProgressControl() const { return m_progressControl.get(); }
    // The control bound to "abort"; hidden until a cancel flag comes.
    void setAbortControl(UControl* control);
    UControl* getAbortControl() const { return m_abortControl.get(); }
    UProgressDialogController* getController() const { return m_controller.get(); }

    // The estimate from the progress bar's position.
    virtual void updateTimeLeft();
    // The bar bound to "stepprogress"; only a multi-step dialog keeps it.
    virtual void attachStepControl(UControl*) { }

    // The "abort" value sets the cancel flag.
    void notify(CmObject* sender, int32 message) override;
    // Shows and raises the window once, then lets the user interface breathe.
    bool show() override;
    // The view's handling, without the window's own.
    bool onMouseDown(UPoint& point) override;
    bool onMouseUp(UPoint& point) override;
    // Esc sets the cancel flag; every key is taken.
    bool onKeyDown(const UKeyCode& key) override;
    // The user cannot close it; its owner closes it.
    bool canClose() override { return false; }
    bool close() override;

protected:
    // An empty window of that frame with the values and the time-left clock started; the
    // layout comes from buildContent.
    UProgressDialog(const URect& frame, const char16* title, bool* cancelFlag);
    // The template of that name, else the fixed layout; with multiStep its step rows.
    void buildContent(const char8* templateName, int32 style, bool multiStep);
    UValue* valueByTag(int32 tag);

private:
    bool buildFromTemplate(const char8* templateName);
    void buildDefaultLayout(bool multiStep);
    void addTextRow(const URect& rect, int32 style, int32 tag);
    UControl* addBar(const URect& rect, int32 style, int32 tag);
    void addAbortButton();
    void setText(int32 tag, const char16* text);

    OPtr<UProgressDialogController> m_controller;
    IPtr<UControl> m_progressControl;
    IPtr<UControl> m_abortControl;
    int32 m_startTick = 0;
    uint32 m_lastShownSeconds = uint32(-1);
    bool* m_cancelFlag = nullptr;
    bool m_canceled = false;
    int32 m_style = 0;
};

} // namespace Quillmark
