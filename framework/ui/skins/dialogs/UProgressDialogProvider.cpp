/*
 * Offers the progress dialog through the IProgressDialog interface and keeps at most one open at a
 * time. open creates the dialog, show displays it, and close drops it and makes room for the next.
 * In between, the setters pass values on, and m_stepMode decides whether they reach the steps or
 * the single bar. Without an open dialog the calls that need one answer kResultUnexpected. The
 * cancel flag's memory belongs to the caller and must last until close, because the dialog keeps
 * the pointer.
 */
#include "ui/skins/dialogs/UProgressDialogProvider.h"

#include "base/core/object/MetaClass.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/controller/UController.h"
#include "ui/controls/progress/UCustomProgressBar.h"
#include "ui/skins/dialogs/UMultiStepProgressDialog.h"
#include "ui/skins/dialogs/UProgressDialogController.h"
#include "ui/views/controls/UControl.h"

#include <algorithm>
#include <limits>

namespace Quillmark {

namespace {

FUnknown* createProgressDialogProvider()
{
    return static_cast<IProgressDialog*>(new UProgressDialogProvider);
}

// Registered during static initialization, so the class can be created by its id without a call
// into this code.
MetaClass progressDialogProviderClass { nullptr, createProgressDialogProvider, &IProgressDialog::iid };

} // namespace

UProgressDialogProvider::~UProgressDialogProvider()
{
    close();
}

tresult UProgressDialogProvider::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IProgressDialog>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

tresult UProgressDialogProvider::open(int32 type, const char16* title, bool* cancelFlag)
{
    UController* controller = UController::instance();
    // Checked before anything is created: a second open fails and leaves the first dialog and its
    // mode untouched.
    if ((controller && controller->isQuitting()) || m_dialog)
        return kResultFailed;
    switch (type) {
    case kProgress:
        m_dialog = adoptRef(new UProgressDialog(title, cancelFlag, UProgressDialog::kShowTimeLeft));
        break;
    case kBusy:
        m_dialog = adoptRef(new UProgressDialog(title, cancelFlag, int32(UCustomProgressBar::kBusy)));
        break;
    case kMultiStep:
        m_stepMode = true;
        m_dialog = adoptRef<UProgressDialog>(new UMultiStepProgressDialog(title, cancelFlag, 0));
        break;
    default:
        return kResultFalse;
    }
    return kResultOk;
}

tresult UProgressDialogProvider::setMinimum(int32 value)
{
    if (!m_dialog)
        return kResultUnexpected;
    // In step mode the range counts steps: after open(kMultiStep), setMaximum(5) means five steps,
    // while setBarMaximum(100) sets the range within the current one.
    if (m_stepMode)
        m_dialog->setStepMinimum(value);
    else
        m_dialog->setMinimum(value);
    return kResultOk;
}

tresult UProgressDialogProvider::setMaximum(int32 value)
{
    if (!m_dialog)
        return kResultUnexpected;
    if (m_stepMode)
        m_dialog->setStepMaximum(value);
    else
        m_dialog->setMaximum(value);
    return kResultOk;
}

tresult UProgressDialogProvider::setPosition(int32 value)
{
    if (!m_dialog)
        return kResultUnexpected;
    if (m_stepMode)
        m_dialog->setStepPosition(value);
    else
        m_dialog->setPosition(value);
    return kResultOk;
}

tresult UProgressDialogProvider::setText(const char16* text)
{
    if (!m_dialog)
        return kResultUnexpected;
    if (m_stepMode)
        m_dialog->setStepText(text);
    else
        m_dialog->setInfo(text);
    return kResultOk;
}

tresult UProgressDialogProvider::setBarMaximum(int32 value)
{
    if (!m_dialog)
        return kResultUnexpected;
    // A plain or busy dialog has one bar, which setMaximum already addresses.
    if (!m_stepMode)
        return kResultFalse;
    m_dialog->setMaximum(value);
    return kResultOk;
}

tresult UProgressDialogProvider::advance(int32 delta)
{
    if (!m_dialog)
        return kResultUnexpected;
    UControl* bar = m_dialog->getProgressControl();
    // Added in 64 bits and then clamped, so the sum cannot overflow: 2147483647 + 10 gives
    // 2147483657, which is cut back to 2147483647. Without a bar the count starts from 0.
    int64 moved = int64(bar ? bar->getValueObject()->getValue() : 0) + delta;
    auto position = static_cast<int32>(std::clamp<int64>(moved, std::numeric_limits<int32>::min(),
        std::numeric_limits<int32>::max()));
    m_dialog->getController()->getValueByTag(UProgressDialogController::kProgressTag)->setValue(position);
    // The value is written directly instead of through setPosition, so the estimate is refreshed
    // here.
    m_dialog->updateTimeLeft();
    return kResultOk;
}

tresult UProgressDialogProvider::setInfoText(const char16* text)
{
    if (!m_dialog)
        return kResultUnexpected;
    if (!m_stepMode)
        return kResultFalse;
    m_dialog->setInfo(text);
    return kResultOk;
}

tresult UProgressDialogProvider::show()
{
    if (!m_dialog)
        return kResultUnexpected;
    m_dialog->show();
    return kResultOk;
}

tresult UProgressDialogProvider::close()
{
    if (!m_dialog)
        return kResultUnexpected;
    // The local reference keeps the dialog alive through its own close. The members are cleared
    // first, so a call that comes back in during close finds no dialog, and m_stepMode must be
    // reset because open only ever turns it on.
    IPtr<UProgressDialog> dialog = m_dialog;
    m_dialog = nullptr;
    m_stepMode = false;
    dialog->close();
    return kResultOk;
}

} // namespace Quillmark
