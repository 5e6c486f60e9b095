/*
 * Shows the progress of long work and lets the user ask for it to be cancelled. Setters write into
 * values found by tag in the controller, and the views bound to those values display them, so the
 * same code serves a skin template and the fixed layout. Abort and Escape only raise the caller's
 * flag; the working code has to poll it and stop by itself. Position changes also renew the time
 * estimate, while text changes and show give waiting events a chance to run.
 */
#include "ui/skins/dialogs/UProgressDialog.h"

#include "base/core/string/String.h"
#include "base/objects/text/TranslatableText.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/controller/UController.h"
#include "ui/application/labels/UTextView.h"
#include "ui/controls/progress/TimeLeftEstimate.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/dialogs/UProgressDialogController.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

TranslatableText progressTitleText { u"Progress" };
TranslatableText abortText { u"Abort" };

// The text views' styles: the info text fits its string.
constexpr int32 kInfoTextStyle = 0x2001;
constexpr int32 kPlainTextStyle = 0x1;
// The bars of a multi-step dialog have a border.
constexpr int32 kStepBarBorder = 0x1;
constexpr int32 kBarMaximum = 100;

// Null when there is no current holder, no description or no such template; each caller has a
// fallback for that.
UITemplateElement* progressTemplate(const char8* name)
{
    UIWizard* holder = UIWizard::current();
    UIDescription* description = holder ? holder->getDescription() : nullptr;
    return description ? static_cast<UITemplateElement*>(description->findTemplate(name)) : nullptr;
}

// A free function because its result is needed for the base class initializer, before the dialog's
// own members exist.
uint32 progressWindowStyle()
{
    UITemplateElement* element = progressTemplate(UProgressDialog::kTemplateName);
    return element ? element->windowStyle : UProgressDialog::kDefaultWindowStyle;
}

void yieldToEventsIfRunning()
{
    if (UController* controller = UController::instance())
        controller->yieldToEvents();
}

} // namespace

// Sets up state but no content; the constructor that delegates or derives calls buildContent
// afterwards, with its own template name. A null or empty title becomes "Progress".
UProgressDialog::UProgressDialog(const URect& frame, const char16* title, bool* cancelFlag)
    : UModalDialog(frame, progressWindowStyle(), title && *title ? title : progressTitleText.get())
    , m_controller(adoptRef(new UProgressDialogController))
    , m_startTick(currentProgressTicks())
    , m_cancelFlag(cancelFlag)
{
    // Cleared at the start, so a true left over from earlier work does not cancel this one.
    if (m_cancelFlag)
        *m_cancelFlag = false;
}

UProgressDialog::UProgressDialog(const char16* title, bool* cancelFlag, int32 style)
    : UProgressDialog(URect(0, 0, 400, 140), title, cancelFlag)
{
    buildContent(kTemplateName, style, false);
}

// The copy shares the controller, and with it the values, but the controller goes on naming the
// dialog that built its content.
UProgressDialog::UProgressDialog(const UProgressDialog& other)
    : UModalDialog(other)
    , m_controller(other.m_controller)
    , m_progressControl(other.m_progressControl)
    , m_abortControl(other.m_abortControl)
    , m_startTick(other.m_startTick)
    , m_lastShownSeconds(other.m_lastShownSeconds)
    , m_cancelFlag(other.m_cancelFlag)
    , m_canceled(other.m_canceled)
    , m_style(other.m_style)
{
}

UProgressDialog::~UProgressDialog()
{
    // A copy shares the controller without being its dialog, so its end must not detach the dialog
    // that is still registered.
    if (m_controller->getDialog() != this)
        return;
    // Controls of the tree may keep the values after the dialog went.
    m_controller->setDialog(nullptr);
    // The abort value targets this dialog and may outlive it; without the reset a later click
    // would reach a destroyed object.
    valueByTag(UProgressDialogController::kAbortTag)->setTarget(nullptr, UProgressDialogController::kAbortTag, false);
}

UValue* UProgressDialog::valueByTag(int32 tag)
{
    return m_controller->getValueByTag(tag);
}

// Dialog, title and abort target are in place before any view is made, so views start out with
// values already set. The fixed layout is the fallback when the template is missing or yields no
// view.
void UProgressDialog::buildContent(const char8* templateName, int32 style, bool multiStep)
{
    m_style = style;
    m_controller->setDialog(this);
    setText(UProgressDialogController::kTitleTag, getName().wideText());
    valueByTag(UProgressDialogController::kAbortTag)->setTarget(this, UProgressDialogController::kAbortTag, false);
    if (!buildFromTemplate(templateName))
        buildDefaultLayout(multiStep);
}

bool UProgressDialog::buildFromTemplate(const char8* templateName)
{
    UITemplateElement* element = progressTemplate(templateName);
    // A template can only be found through a current holder, so the holder is used here without a
    // test of its own.
    OPtr<UView> content = element ? UIWizard::current()->createView(templateName, m_controller.get()) : OPtr<UView>();
    if (!content)
        return false;
    takeSkinTransparency(element->windowStyle);
    const URect& frame = content->getFrame();
    // Moves the content to the origin and keeps its size: a frame of 10, 20, 310, 120 becomes 0,
    // 0, 300, 100.
    content->setSize(URect(0, 0, width(frame), height(frame)), false);
    addSubview(content.take());
    // Sized first, then centred, as the centre position depends on the final size.
    autoSize(0, 0);
    center();
    return true;
}

// Stacks the rows at fixed heights: info text at 30, bar at 50, time at 85, step text at 110 and
// step bar at 130. Without a scheme the margin is 0 and only the text rows appear, because addBar
// has nothing to create a bar with.
void UProgressDialog::buildDefaultLayout(bool multiStep)
{
    UScheme* scheme = getScheme();
    int32 margin = scheme ? scheme->getMetric(UScheme::kMargin) : 0;
    int32 right = width(getClientRect()) - margin;
    int32 barStyle = multiStep ? (m_style | kStepBarBorder) : m_style;
    addTextRow(URect(margin, 30, right, 50), kInfoTextStyle, UProgressDialogController::kInfoTag);
    // Assigned directly, not through setProgressControl, which would set the plain dialog style
    // and take away the border of a multi-step bar.
    m_progressControl = addBar(URect(margin, 50, right, 75), barStyle, UProgressDialogController::kProgressTag);
    if (m_style & kShowTimeLeft)
        addTextRow(URect(margin, 85, right, 105), kPlainTextStyle, UProgressDialogController::kTimeTag);
    if (multiStep) {
        addTextRow(URect(margin, 110, right, 130), kPlainTextStyle, UProgressDialogController::kStepTag);
        UControl* stepBar = addBar(URect(margin, 130, right, 155), m_style | kStepBarBorder,
            UProgressDialogController::kStepProgressTag);
        attachStepControl(stepBar);
        // The fixed layout's step bar keeps its border.
        if (stepBar)
            stepBar->setStyle(uint32(m_style | kStepBarBorder));
    }
    if (m_cancelFlag)
        addAbortButton();
}

// The view is bound to the tag's value, so a later setText on that tag changes what it shows.
void UProgressDialog::addTextRow(const URect& rect, int32 style, int32 tag)
{
    OPtr<UView> text = adoptRef<UView>(new UTextView(rect, u"", style, valueByTag(tag), 0));
    addSubview(text.take());
}

// The scheme's progress bar, range 0..kBarMaximum; null without one.
UControl* UProgressDialog::addBar(const URect& rect, int32 style, int32 tag)
{
    UScheme* scheme = getScheme();
    OPtr<UView> bar = scheme ? scheme->createControl(UScheme::kProgressBar, rect, style, valueByTag(tag), nullptr)
                             : OPtr<UView>();
    // If the scheme gives no control, the view is released here and the dialog goes without this
    // bar; its value still works.
    if (!bar || !bar->isTypeOf("UControl", true))
        return nullptr;
    // Fetched before take() empties the holder; afterwards the pointer is good for as long as the
    // view tree keeps the bar.
    auto* control = static_cast<UControl*>(bar.get());
    control->setMax(kBarMaximum);
    addSubview(bar.take());
    return control;
}

void UProgressDialog::addAbortButton()
{
    UScheme* scheme = getScheme();
    if (!scheme)
        return;
    int32 margin = scheme->getMetric(UScheme::kMargin);
    int32 buttonHeight = scheme->getMetric(UScheme::kButtonHeight);
    const URect& client = getClientRect();
    int32 right = width(client), bottom = height(client);
    // Sits in the lower right corner. With a client area 400 by 140, a margin of 10 and a button
    // height of 20, it spans 110 to 130 vertically and ends at 390 on the right.
    URect rect(right - margin - kAbortWidth, bottom - buttonHeight - margin, right - margin, bottom - margin);
    OPtr<UView> button = scheme->createControl(UScheme::kTextButton, rect, 0,
        valueByTag(UProgressDialogController::kAbortTag), abortText.get());
    if (!button || !button->isTypeOf("UControl", true))
        return;
    auto* control = static_cast<UControl*>(button.get());
    addSubview(button.take());
    setDefaultControl(control);
}

// A null text clears the field instead of being passed on.
void UProgressDialog::setText(int32 tag, const char16* text)
{
    valueByTag(tag)->setText(text ? text : u"");
}

void UProgressDialog::setInfo(const char16* text)
{
    setText(UProgressDialogController::kInfoTag, text);
    // The caller is usually busy in a loop, so this is where the new text gets painted and a click
    // on Abort gets through.
    yieldToEventsIfRunning();
}

void UProgressDialog::setMinimum(int32 value)
{
    valueByTag(UProgressDialogController::kProgressTag)->setMin(value);
}

void UProgressDialog::setMaximum(int32 value)
{
    valueByTag(UProgressDialogController::kProgressTag)->setMax(value);
}

void UProgressDialog::setPosition(int32 value)
{
    valueByTag(UProgressDialogController::kProgressTag)->setValue(value);
    // Virtual: a multi-step dialog estimates from its steps and this bar together. No events are
    // run here, unlike in setInfo.
    updateTimeLeft();
}

void UProgressDialog::setStepText(const char16* text)
{
    setText(UProgressDialogController::kStepTag, text);
    yieldToEventsIfRunning();
}

void UProgressDialog::setStepMinimum(int32 value)
{
    valueByTag(UProgressDialogController::kStepProgressTag)->setMin(value);
}

void UProgressDialog::setStepMaximum(int32 value)
{
    valueByTag(UProgressDialogController::kStepProgressTag)->setMax(value);
}

void UProgressDialog::setStepPosition(int32 value)
{
    valueByTag(UProgressDialogController::kStepProgressTag)->setValue(value);
    updateTimeLeft();
}

int32 UProgressDialog::getStepPosition()
{
    return valueByTag(UProgressDialogController::kStepProgressTag)->getValue();
}

// The flag is borrowed and written on Abort or Escape, so it has to stay valid until it is
// replaced or the dialog is gone. The value behind a new flag is not reset here.
void UProgressDialog::setCancelFlag(bool* cancelFlag)
{
    // Only the change from no flag to a flag needs a button; replacing one flag by another just
    // swaps the pointer.
    if (!m_cancelFlag && cancelFlag) {
        if (m_abortControl)
            m_abortControl->show();
        else
            addAbortButton();
    }
    m_cancelFlag = cancelFlag;
}

void UProgressDialog::showTimeLeft(float fraction)
{
    String text;
    // When there is no new estimate, the text shown so far stays.
    if (estimateTimeLeft(fraction, m_startTick, m_lastShownSeconds, text))
        setText(UProgressDialogController::kTimeTag, text.wideText());
}

void UProgressDialog::updateTimeLeft()
{
    showTimeLeft(valueByTag(UProgressDialogController::kProgressTag)->getNormalized());
}

void UProgressDialog::setProgressControl(UControl* control)
{
    m_progressControl = control;
    if (control)
        control->setStyle(uint32(m_style));
}

// A template's abort control starts hidden; setCancelFlag shows it once there is a flag to raise.
void UProgressDialog::setAbortControl(UControl* control)
{
    m_abortControl = control;
    if (control)
        control->hide();
}

void UProgressDialog::notify(CmObject* sender, int32 message)
{
    // The notice ends here even without a flag, so the base class does not see the abort value
    // change. The dialog stays open until the caller closes it.
    if (sender && sender == valueByTag(UProgressDialogController::kAbortTag) && message == UValue::kChanged) {
        if (m_cancelFlag) {
            *m_cancelFlag = true;
            m_canceled = true;
        }
        return;
    }
    UModalDialog::notify(sender, message);
}

bool UProgressDialog::show()
{
    if (isShown())
        return true;
    if (!UModalDialog::show())
        return false;
    activate();
    // Lets the dialog paint before the caller starts its work, which may keep the thread busy.
    yieldToEventsIfRunning();
    return true;
}

// Goes straight to UView and passes over UModalDialog's own mouse handling, as onMouseUp does.
bool UProgressDialog::onMouseDown(UPoint& point)
{
    return UView::onMouseDown(point);
}

bool UProgressDialog::onMouseUp(UPoint& point)
{
    return UView::onMouseUp(point);
}

// Every key is reported as handled, so none travels on from this dialog. Escape acts like Abort,
// and like it does nothing without a flag.
bool UProgressDialog::onKeyDown(const UKeyCode& key)
{
    if (key.virtualKey == UKeyCode::kEscapeKey && m_cancelFlag) {
        *m_cancelFlag = true;
        m_canceled = true;
    }
    return true;
}

bool UProgressDialog::close()
{
    // A second call during closing answers false, so closeNow is not entered again.
    if (isClosing())
        return false;
    closeNow();
    return true;
}

} // namespace Quillmark
