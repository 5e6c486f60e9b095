/*
 * Builds a modal prompt around a few named values and lets the skin draw it when it has a
 * template. Construction publishes the values, then asks the skin for the view; the builder comes
 * back through TemplateController to fetch values by name and report the title and input views.
 * Without that content the caller lays out its own, and run then adds the buttons and blocks until
 * the dialog closes. Buttons arrive in notify as value changes, and confirming sets m_confirmed,
 * which run returns.
 */
#include "ui/controls/dialogs/UCommonDialog.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/runtime/valueobjects/UValueProxy.h"
#include "ui/views/controls/IControlPopups.h"
#include "ui/views/panes/UFrame.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

UCommonDialog::UCommonDialog(const URect& frame, const char16* title, uint32 style, int32 type, const char16* prompt)
    : UModalDialog(frame, dialogStyle(style), title)
    , m_values(adoptRef(new UValueContainer))
{
    // The values must exist before the template is built, because the builder looks them up by
    // name during createView.
    makeValues(title, type, prompt);
    buildTemplate();
}

// The controller is not copied: its default initialiser binds it to the new dialog instead of
// other.
UCommonDialog::UCommonDialog(const UCommonDialog& other)
    : UModalDialog(other)
    , m_values(other.m_values)
    , m_inputView(other.m_inputView)
    , m_titleView(other.m_titleView)
    , m_confirmed(other.m_confirmed)
    , m_templateContent(other.m_templateContent)
{
}

UCommonDialog::~UCommonDialog() = default;

// Static because it runs before the base is constructed. A non-zero template style replaces the
// caller's style altogether; otherwise the caller's style gets kCommonStyle.
uint32 UCommonDialog::dialogStyle(uint32 style)
{
    IControlPopups* popups = controlPopups();
    IControlPopups::TemplateStyle found;
    if (popups && popups->findTemplate(kTemplateName, found) && found.style != 0)
        return found.style | kTemplateStyle;
    return style | kCommonStyle;
}

void UCommonDialog::makeValues(const char16* title, int32 type, const char16* prompt)
{
    m_values->addStringValue(nullptr, kTitleTag, kTitleName)->setString(title);
    m_values->addIntValue(kPlainType, kMaximumType, nullptr, kTypeTag, kTypeName)->setValue(type);
    m_values->addStringValue(nullptr, kPromptTag, kPromptName)->setString(prompt);
    m_values->addValueProxy(nullptr, kUserInputTag, kUserInputName);
}

void UCommonDialog::buildTemplate()
{
    IControlPopups* popups = controlPopups();
    OPtr<UView> content = popups ? popups->createView(kTemplateName, &m_templateController) : OPtr<UView>();
    if (!content)
        return;
    IControlPopups::TemplateStyle found;
    popups->findTemplate(kTemplateName, found);
    takeSkinTransparency(found.style);
    // Read while content still holds the view; take hands that view to the window.
    UBrush background = content->getBackgroundBrush();
    addSubview(content.take());
    autoSize(0, 0);
    center();
    setBackground(background);
    m_templateContent = true;
}

UValueProxy* UCommonDialog::getUserInput()
{
    // By name: a proxy answers its target's tag.
    return static_cast<UValueProxy*>(m_values->findValue(kUserInputName));
}

void UCommonDialog::notify(CmObject* sender, int32 message)
{
    auto* value = sender && sender->isTypeOf("UValue", true) ? static_cast<UValue*>(sender) : nullptr;
    int32 tag = value ? value->getTag() : 0;
    // A button's value falling back to 0 is also a change, so confirm and cancel count while the
    // value is above 0; other messages go to the base.
    if (!value || value->getValue() <= 0 || (tag != kConfirmTag && tag != kCancelTag)) {
        UModalDialog::notify(sender, message);
        return;
    }
    if (tag == kConfirmTag) {
        // The edits are written back before closing, so the caller reads the typed text from the
        // values once run returns.
        syncEdits(*this);
        m_confirmed = true;
        closeNow();
        return;
    }
    close();
}

bool UCommonDialog::attached(UView* parent)
{
    UModalDialog::attached(parent);
    if (!m_titleView)
        return true;
    // The title is sized to its text just to measure it, then gets its old frame back. A title 200
    // wide that needs 260 gives a growth of 60, so the dialog's left and right edges each move out
    // by 30.
    URect remembered = m_titleView->getFrame();
    m_titleView->autoSize(0, 0);
    int32 growth = m_titleView->getWidth() - (remembered.right - remembered.left);
    m_titleView->setSize(remembered, false);
    if (growth < 0)
        return true;
    URect frame = getFrame();
    frame.left -= growth / 2;
    frame.right += growth / 2;
    UView* owner = getParent();
    if (owner)
        owner->resizeSubview(this, frame, isShown());
    else
        setSize(frame, isShown());
    return true;
}

void UCommonDialog::syncEdits(UView& root)
{
    root.forEachSubview([](UView* view) {
        if (view->isTypeOf("UTextEdit", true)) {
            FMessage sync("SyncValue");
            view->handleMessage(sync);
        }
        syncEdits(*view);
    });
}

int32 UCommonDialog::metric(int32 index)
{
    // Without a scheme each metric is 0, so the layout still computes but has no margins or row
    // heights.
    UScheme* scheme = getScheme();
    return scheme ? scheme->getMetric(index) : 0;
}

int32 UCommonDialog::margin()
{
    return metric(UScheme::kMargin);
}

int32 UCommonDialog::dataFieldHeight()
{
    return metric(UScheme::kDataFieldHeight);
}

int32 UCommonDialog::buttonHeight()
{
    return metric(UScheme::kButtonHeight);
}

// With a margin of 10 and buttons 20 high, a 300 x 200 dialog gives (10, 10, 290, 160).
URect UCommonDialog::contentRect()
{
    int32 inset = margin();
    return URect(inset, inset, getWidth() - inset, getHeight() - (buttonHeight() + inset) - inset);
}

UFrame* UCommonDialog::addContentFrame()
{
    auto* frame = new UFrame(contentRect(), UFrame::kGroupFrame, nullptr);
    addSubview(frame);
    return frame;
}

// With a margin of 10 and fields 20 high, a content height of 100 and a width of 200 give (10, 40,
// 210, 60).
URect UCommonDialog::inputRect(int32 contentHeight, int32 width)
{
    int32 height = dataFieldHeight();
    int32 top = (contentHeight - height) / 2;
    return URect(margin(), top, margin() + width, top + height);
}

bool UCommonDialog::run(UView* focus)
{
    addDialogButtons(kConfirmTag, kCancelTag, nullptr, nullptr);
    if (focus)
        focus->takeFocus();
    beginModal();
    return m_confirmed;
}

// The template's controller

tresult UCommonDialog::TemplateController::queryInterface(const FUID& iid, void** obj)
{
    // The controller answers for IController itself and leaves other interfaces to the dialog.
    // Being a member of the dialog, it also shares the dialog's reference count.
    if (answerInterface<IController>(iid, this, obj))
        return kResultOk;
    return m_dialog.queryInterface(iid, obj);
}

int32 UCommonDialog::TemplateController::interpret(FMessage& message)
{
    return m_dialog.handleMessage(message);
}

UValue* UCommonDialog::TemplateController::findValue(const char8* name)
{
    return m_dialog.m_values->findValue(name);
}

bool UCommonDialog::TemplateController::checkCondition(const char8* name)
{
    return m_dialog.m_values->checkCondition(name);
}

CmObject* UCommonDialog::TemplateController::getObject(const char8* name)
{
    return m_dialog.m_values->getObject(name);
}

bool UCommonDialog::TemplateController::setObject(const char8* name, CmObject* object, bool shared)
{
    return m_dialog.m_values->setObject(name, object, shared);
}

IController* UCommonDialog::TemplateController::getSubController(const char8* name)
{
    return m_dialog.m_values->getSubController(name);
}

void UCommonDialog::TemplateController::viewCreated(UView* view, UIElement*)
{
    if (!view)
        return;
    if (view->getName() == kTitleName)
        m_dialog.m_titleView = view;
    else if (view->getName() == kUserInputName)
        m_dialog.m_inputView = view;
}

} // namespace Quillmark
