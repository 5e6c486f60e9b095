#include "ui/controls/dialogs/UStandardDialog.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/views/controller/IController.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/scheme/UScheme.h"

#include <climits>

namespace Quillmark {

namespace {

const char16* standardDialogTitle(UView* content, const char16* title)
{
    if (title && *title)
        return title;
    return content ? content->getName().wideText() : nullptr;
}

URect standardDialogFrame(UView* content)
{
    return content ? content->getFrame() : URect();
}

} // namespace

UStandardDialog::UStandardDialog(UView* content, uint32 style, bool hasCancel, const char16* title,
    const char8* helpTopic, IController* controller)
    : UModalDialog(standardDialogFrame(content), style, standardDialogTitle(content, title))
{
    if (controller)
        setWindowController(controller);
    if (content && content->isTypeOf("UBaseView", true))
        setScheme(static_cast<UBaseView*>(content)->getOwnScheme());
    UScheme* scheme = getScheme();
    int32 inset = scheme ? scheme->getMetric(UScheme::kDialogInset) : 0;
    if (content) {
        content->setSize(URect(inset, inset, inset + content->getWidth(), inset + content->getHeight()), false);
        content->addRef();
        addSubview(content);
        content->setAttach(kAttachMask);
    }
    autoSize(inset, 0);
    if (!controller || !controller->checkCondition(kSkipStandardButtons)) {
        addDialogButtons(kOkTag, hasCancel ? kCancelTag : kNoCancelButton, helpTopic, nullptr);
    } else {
        autoSize(inset, inset);
        addHelpButton(helpTopic);
    }
    if (content)
        setIdentifier(String(content->getClassName()).wideText());
    setSizeLimits(URect(getWidth(), getHeight(), INT_MAX, INT_MAX));
}

int32 UStandardDialog::handleMessage(FMessage& message)
{
    if (message.isMessage("modal ok")) {
        m_cancelled = false;
        return 1;
    }
    if (message.isMessage("modal cancel")) {
        m_cancelled = true;
        return 1;
    }
    return UModalDialog::handleMessage(message);
}

void UStandardDialog::notify(CmObject* sender, int32 message)
{
    auto* value = sender && sender->isTypeOf("UValue", true) ? static_cast<UValue*>(sender) : nullptr;
    int32 tag = value ? value->getTag() : 0;
    if (!value || value->getValue() <= 0 || (tag != kOkTag && tag != kCancelTag)) {
        UModalDialog::notify(sender, message);
        return;
    }
    if (tag == kOkTag)
        confirm();
    else
        close();
}

void UStandardDialog::confirm()
{
    if (IController* controller = getWindowController()) {
        FMessage apply("modal apply");
        if (controller->interpret(apply) == kKeepOpen)
            return;
    }
    m_cancelled = false;
    closeNow();
}

bool UStandardDialog::attached(UView* parent)
{
    UModalDialog::attached(parent);
    UControl* control = getDefaultControl();
    UView* row = control ? control->getParent() : nullptr;
    if (row && row->isTypeOf("URowColumn", true) && row->getLastSubview() != control) {
        row->removeSubview(control);
        row->addSubview(control);
    }
    return true;
}

bool runStandardDialog(UView* content, uint32 style, bool hasCancel, const char16* title, IController* controller)
{
    OPtr<UStandardDialog> dialog = adoptRef(new UStandardDialog(content, style, hasCancel, title, nullptr, controller));
    dialog->beginModal();
    return !hasCancel || !dialog->isCancelled();
}

} // namespace Quillmark
