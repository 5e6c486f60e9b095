/*
 * Builds the row of OK, Cancel and Help buttons and fits the dialog around it. The window
 * controller is asked first for titles, values and focus wishes, and the scheme then makes the
 * controls and supplies the measures. The finished row sits in a right-aligned view at the bottom,
 * with the help button at the left of the same strip. Sizes are read from the dialog as it goes,
 * so the content must be in place before the row is added, and the steps depend on their order.
 */
#include "ui/controls/dialogs/UModalDialog.h"

#include "base/objects/text/TranslationTable.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/help/UHelpButton.h"
#include "ui/controls/help/UOnlineHelp.h"
#include "ui/views/controller/IController.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/layout/UAlignView.h"
#include "ui/views/layout/ULayout.h"
#include "ui/views/layout/URowColumn.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

// What the window controller says about one button of the row.
struct DialogButtonWish {
    String title;
    // Null when the controller has no such object; the button then reports its tag to the dialog.
    CmObject* value = nullptr;
    bool noRemoteFocus = false;
};

// The title the controller gives when it answers the enquiry with 1, else the title kept.
void askButtonTitle(IController& controller, const char8* enquiry, const char8* attribute, String& title)
{
    FMessage message(enquiry);
    if (controller.interpret(message) != 1)
        return;
    // The wide text is preferred to the narrow one. If the controller answers 1 but supplies
    // neither, the translated standard title stays.
    if (const char16* wide = message.getString16(attribute))
        title = String(wide);
    else if (const char8* narrow = message.getString8(attribute))
        title = String(narrow);
}

DialogButtonWish askButtonWish(IController* controller, const char16* standardTitle, const char8* valueName,
    const char8* focusCondition, const char8* enquiry, const char8* attribute)
{
    DialogButtonWish wish;
    wish.title = String(TranslationTable::translateText(standardTitle));
    if (!controller)
        return wish;
    wish.value = controller->getObject(valueName);
    wish.noRemoteFocus = controller->checkCondition(focusCondition);
    askButtonTitle(*controller, enquiry, attribute, wish.title);
    return wish;
}

int32 dialogMetric(UScheme* scheme, int32 index)
{
    // Without a scheme each measure is 0, so the layout still works out, just without gaps.
    return scheme ? scheme->getMetric(index) : 0;
}

bool buttonsOverContent(UScheme* scheme)
{
    if (!scheme)
        return false;
    FMessage message("styleDialogButtonsOnContent");
    return scheme->handleMessage(message) == 1;
}

} // namespace

OPtr<UControl> UModalDialog::makeDialogButton(const String& title, CmObject* value, int32 tag, bool noRemoteFocus)
{
    UScheme* scheme = getScheme();
    // An object that is not a UValue is treated like none, so the button falls back to its tag.
    UValue* ownValue = value && value->isTypeOf("UValue", true) ? static_cast<UValue*>(value) : nullptr;
    OPtr<UView> made = scheme ? scheme->createControl(UScheme::kTextButton, URect(), 0, ownValue, title.wideText()) : OPtr<UView>();
    if (!made || !made->isTypeOf("UControl", true))
        return nullptr;
    // take gives up the reference held as a view and adoptRef picks it up as a control, so the
    // count does not change.
    OPtr<UControl> button = adoptRef(static_cast<UControl*>(made.take()));
    button->autoSize(0, 0);
    if (noRemoteFocus)
        button->setFlags(UView::kSkipFocusNavigation, true);
    if (!ownValue)
        button->setTarget(this, tag);
    return button;
}

// The help button is the scheme's standard control; the scheme makes none while no
// creator for it is installed.
OPtr<UView> UModalDialog::makeHelpButton(const char8* helpTopic, const URect& rect)
{
    UScheme* scheme = getScheme();
    // Every condition must hold before the scheme is asked, and callers have to expect null.
    if (!helpTopic || !*helpTopic || !isHelpSystemPresent() || !scheme)
        return nullptr;
    OPtr<UView> button = scheme->createControl(UScheme::kHelpButton, rect, 0, nullptr, nullptr);
    if (!button)
        return nullptr;
    if (button->isTypeOf("UHelpButton", true))
        static_cast<UHelpButton*>(button.get())->setHelpLocator(helpTopic);
    button->setAttach(kAttachLeft | kAttachBottom);
    return button;
}

void UModalDialog::addDialogButtons(int32 okTag, int32 cancelTag, const char8* helpTopic, UPoint* firstButtonPosition)
{
    UScheme* scheme = getScheme();
    int32 margin = dialogMetric(scheme, UScheme::kMargin);
    int32 insetH = dialogMetric(scheme, UScheme::kDialogButtonInsetH);
    int32 insetV = dialogMetric(scheme, UScheme::kDialogButtonInsetV);
    // Has to come before the rectangles below, which are worked out from the dialog's width and
    // height.
    autoSize(-1, 0);

    auto* row = new URowColumn(URect(), ULayout::kHorizontal);
    row->setMargins(0, 0, dialogMetric(scheme, UScheme::kDialogButtonSpacing), 0);
    IController* controller = getWindowController();
    DialogButtonWish ok = askButtonWish(controller, u"OK", kOkValueName, "actionFocusNoRemote",
        "EnquireActionButtonName", "ActionButtonName");
    DialogButtonWish cancel = askButtonWish(controller, u"Cancel", kCancelValueName, "cancelFocusNoRemote",
        "EnquireCancelButtonName", "CancelButtonName");
    bool overContent = buttonsOverContent(scheme);
    OPtr<UControl> okButton = makeDialogButton(ok.title, ok.value, okTag, ok.noRemoteFocus);
    // Must precede the take below, which empties okButton. The dialog's own reference then keeps
    // the control alive alongside the row's.
    if (okButton)
        setDefaultControl(okButton);
    OPtr<UControl> cancelButton;
    if (cancelTag != kNoCancelButton)
        cancelButton = makeDialogButton(cancel.title, cancel.value, cancelTag, cancel.noRemoteFocus);
    // OK goes in first, which makes it the row's first subview whenever it exists; the reported
    // position relies on this.
    if (okButton)
        row->addSubview(okButton.take());
    if (cancelButton)
        row->addSubview(cancelButton.take());
    row->autoSize(0, 0);

    int32 rowHeight = row->getFrame().bottom - row->getFrame().top;
    // For a dialog 300 wide and 200 high with insets of 10 and 8 and a row 24 high, this gives
    // left 10, top 208, right 290 and bottom 232. Over the content the strip moves up by 2 * 8 +
    // 24 = 40, to 168 and 192, which leaves 8 below it.
    URect rect(insetH, getHeight() + insetV, getWidth() - insetH, getHeight() + insetV + rowHeight);
    if (overContent) {
        rect.top -= 2 * insetV + rowHeight;
        rect.bottom -= 2 * insetV + rowHeight;
    }
    if (getStyle() & kSizeGrip)
        rect.right -= dialogMetric(scheme, UScheme::kDialogButtonSizerInset);
    auto* align = new UAlignView(rect, UAlignView::kRight, nullptr);
    align->addSubview(row);
    // Tied to both sides and the bottom, the strip follows later size changes, including the
    // widening further down.
    align->setAttach(kAttachLeft | kAttachRight | kAttachBottom);
    addSubview(align);

    URect helpRect(insetH, rect.top, insetH + dialogMetric(scheme, UScheme::kButtonWidth), rect.bottom);
    OPtr<UView> help = makeHelpButton(helpTopic, helpRect);
    int32 helpWidth = help ? help->getFrame().right - help->getFrame().left : 0;
    if (help)
        addSubview(help.take());
    if (!overContent)
        autoSize(-1, insetV);

    // The help button lies over the left end of the strip, so both it and the row are taken from
    // the strip's width. With a margin of 10, a strip of 280, help of 80 and a row of 170, free is
    // 30; 40 is required, so the dialog grows by 10.
    int32 free = align->getWidth() - helpWidth - (row->getFrame().right - row->getFrame().left);
    if (free < 4 * margin) {
        URect frame = getFrame();
        frame.right += 4 * margin - free;
        setSize(frame, true);
    }
    // Read after the widening, because that can move the right-aligned row. If the row has no
    // button, the caller's point is left untouched.
    if (firstButtonPosition && row->getFirstSubview()) {
        const URect& first = row->getFirstSubview()->getFrame();
        UPoint position(first.left, first.top);
        row->clientToWindow(position);
        *firstButtonPosition = position;
    }
}

void UModalDialog::addHelpButton(const char8* helpTopic)
{
    UScheme* scheme = getScheme();
    int32 margin = dialogMetric(scheme, UScheme::kMargin);
    // Measured up from the bottom edge: height 200, margin 10 and button height 24 give top 166
    // and bottom 190. The dialog is not enlarged here, so the content has to leave that corner
    // free.
    int32 bottom = getHeight() - margin;
    URect rect(margin, bottom - dialogMetric(scheme, UScheme::kButtonHeight),
        margin + dialogMetric(scheme, UScheme::kButtonWidth), bottom);
    if (OPtr<UView> help = makeHelpButton(helpTopic, rect))
        addSubview(help.take());
}

bool UModalDialog::isHelpSystemPresent()
{
    return UOnlineHelp::instance() != nullptr;
}

} // namespace Quillmark
