#pragma once

#include "ui/controls/container/UValueContainer.h"

namespace Quillmark {

class UProgressDialog;

// Publishes the values of a progress dialog to the skin template it is built from, hands
// the template's bars and Abort control to the dialog, and passes its messages on to it.
// The dialog owns the controller; the controller's back pointer to it is not a reference.
class UProgressDialogController : public UValueContainer {
public:
    // Names and tags of the values, made in this order.
    static constexpr const char8* kTitleName = "title";
    static constexpr const char8* kInfoName = "info";
    static constexpr const char8* kTimeName = "time";
    static constexpr const char8* kAbortName = "abort";
    static constexpr const char8* kProgressName = "progress";
    static constexpr const char8* kStepName = "step";
    static constexpr const char8* kStepProgressName = "stepprogress";
    static constexpr int32 kTitleTag = 200;
    static constexpr int32 kInfoTag = 201;
    static constexpr int32 kTimeTag = 202;
    static constexpr int32 kProgressTag = 203;
    static constexpr int32 kStepProgressTag = 204;
    static constexpr int32 kStepTag = 205;
    static constexpr int32 kAbortTag = 206;
    // The condition a template asks to show its Abort control.
    static constexpr const char8* kCanCancelCondition = "canCancel";

    UProgressDialogController();
    UProgressDialogController(const UProgressDialogController&) = delete;
    UProgressDialogController& operator=(const UProgressDialogController&) = delete;

    void setDialog(UProgressDialog* dialog) { m_dialog = dialog; }
    UProgressDialog* getDialog() const { return m_dialog; }

    // Passed to the dialog; 0 without one.
    int32 interpret(FMessage& message) override;
    // "canCancel": the dialog has a cancel flag.
    bool checkCondition(const char8* name) override;
    // By element name: "progress", "stepprogress" and "abort" controls go to the dialog.
    UView* verifyView(UView* view, UIElement* element) override;

private:
    UProgressDialog* m_dialog = nullptr;
};

} // namespace Quillmark
