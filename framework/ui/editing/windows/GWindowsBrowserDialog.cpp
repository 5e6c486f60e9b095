/*
 * Puts a browser view into a modal dialog and ends the dialog on OK or Cancel. The view forwards
 * the values of both buttons to its window, so they arrive in notify. OK first reads the selection
 * out of the view and posts a message to the first window found; after that both answers close the
 * dialog.
 */
#include "ui/editing/windows/GWindowsBrowserDialog.h"

#include "base/objects/containers/CmArray.h"
#include "base/objects/text/TranslatableText.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/editing/windows/GWindowsBrowserView.h"

#include <new>

namespace Quillmark {

QM_REGISTER_CLASS(GWindowsBrowserDialog, nullptr);

namespace {

TranslatableText browserDialogTitle { u"Windows" };

constexpr uint32 kBrowserDialogStyle = 0x2000;
constexpr int32 kBrowserDialogWidth = 450;
constexpr int32 kBrowserDialogHeight = 350;

} // namespace

GWindowsBrowserDialog::GWindowsBrowserDialog()
    : UModalDialog(URect(0, 0, kBrowserDialogWidth, kBrowserDialogHeight), kBrowserDialogStyle, browserDialogTitle.get())
{
    addSubview(new GWindowsBrowserView(getClientRect()));
    autoSize(0, 0);
}

void GWindowsBrowserDialog::notify(CmObject* changed, int32 message)
{
    // Stays 0 for anything but a changed UValue; 0 is neither kOkTag (1) nor kCancelTag (-1), so
    // such a notice goes on to the base class.
    int32 tag = changed && message == UValue::kChanged && changed->isTypeOf("UValue", true)
        ? static_cast<UValue*>(changed)->getTag()
        : 0;
    if (tag != GWindowsBrowserView::kOkTag && tag != GWindowsBrowserView::kCancelTag) {
        UModalDialog::notify(changed, message);
        return;
    }
    UView* content = getFirstSubview();
    if (tag == GWindowsBrowserView::kOkTag && content && content->isA("GWindowsBrowserView")) {
        CmArray windows;
        static_cast<GWindowsBrowserView*>(content)->collectSelectedWindows(windows);
        FMessenger* messenger = FMessenger::instance();
        // With nothing selected no message is posted and the dialog just closes.
        if (CmObject* first = windows.at(0); first && messenger)
            messenger->postMessage(first, new (std::nothrow) FMessage("Activate"));
    }
    close();
}

} // namespace Quillmark
