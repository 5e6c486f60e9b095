#include "ui/controls/edit/UTextEdit.h"

#include "base/core/string/String.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/GKeyCommand.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/autocomplete/UAutoCompleteController.h"
#include "ui/controls/dialogs/UModalDialog.h"
#include "ui/graphics/text/UWrappedText.h"
#include "ui/views/controls/MsTextEdit.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/window/UWindow.h"

#include <cstring>

namespace Quillmark {

QM_REGISTER_CLASS(UTextEdit, &UTextDisplay::metaClassRecord);

namespace {

// Set while a commit caused by Return or Enter runs.
bool gTextEditCommitsByKey = false;

// The menu tags of the edit commands (Undo to Select None) that an open editor answers.
constexpr int64 kFirstEditMenuTag = 8;
constexpr int64 kLastEditMenuTag = 15;

OPtr<UValue> textEditStringValue(const char16* text)
{
    return adoptRef(new UStringValue(text));
}

String textEditValueText(UValue& value)
{
    String text;
    value.toText(text);
    return text;
}

String textEditFieldText(MsTextEdit& field)
{
    String text;
    field.getText(text);
    text.normalize();
    return text;
}

bool textEditSameText(const String& a, const String& b)
{
    return a.compare(b) == 0;
}

} // namespace

UTextEdit::UTextEdit(const URect& rect, uint32 style, const char16* text, const char16* title, int32 displayWidth)
    : UTextDisplay(rect, style, textEditStringValue(text).get(), title, displayWidth)
{
    start();
}

UTextEdit::UTextEdit(const URect& rect, uint32 style, UValue* value, const char16* title, int32 displayWidth)
    : UTextDisplay(rect, style, value, title, displayWidth)
{
    start();
}

UTextEdit::UTextEdit(const UTextEdit& other)
    : UTextDisplay(other)
{
}

UTextEdit::~UTextEdit()
{
    forgetAsEditingView();
}

void UTextEdit::start()
{
    applyFocusRule();
    uint32 style = getStyle();
    if (!(style & kSizeDisplay) || hasAutoWidth())
        autoSize(0, 0);
}

// Double-click and right-click edits open only on their click, never with the focus.
void UTextEdit::applyFocusRule()
{
    uint32 style = getStyle();
    setWantsFocus(!(style & (kDoubleClick | kRightClick)));
    setFlags(kRightClickTarget, (style & kRightClick) != 0);
}

tresult UTextEdit::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<ITextEditOwner>(iid, this, obj))
        return kResultOk;
    return UTextDisplay::queryInterface(iid, obj);
}

void UTextEdit::setStyle(uint32 style)
{
    UTextDisplay::setStyle(style);
    applyFocusRule();
}

void UTextEdit::setValueObject(UValue* value)
{
    if (m_field)
        return;
    UTextDisplay::setValueObject(value);
}

// Values

void UTextEdit::notify(CmObject* sender, int32 message)
{
    UValue* value = getValueObject();
    if (!m_field || sender != value || message != UValue::kChanged) {
        UTextDisplay::notify(sender, message);
        return;
    }
    String text = textEditValueText(*value);
    if (textEditSameText(text, textEditFieldText(*m_field)))
        return;
    m_field->setText(text.wideText());
    invalidateAll();
}

void UTextEdit::getText(String& text)
{
    if (!m_field) {
        UTextDisplay::getText(text);
        return;
    }
    text = textEditFieldText(*m_field);
}

void UTextEdit::setText(const char16* text)
{
    if (!m_field) {
        commitText(text);
        return;
    }
    m_field->setText(text);
    invalidateAll();
}

UValue* UTextEdit::writableValue()
{
    UValue* value = getValueObject();
    return value && value->isEnabled() ? value : nullptr;
}

void UTextEdit::commitText(const char16* text)
{
    UValue* value = writableValue();
    if (!value)
        return;
    IPtr<UValue> keep = value;
    bool bracket = value->isEditNotify();
    if (bracket)
        value->beginEdit();
    value->setText(text);
    if (bracket)
        value->endEdit(true);
}

void UTextEdit::commitWhileTyping()
{
    UValue* value = writableValue();
    if (!(getStyle() & kImmediate) || !value || !m_field)
        return;
    value->setText(textEditFieldText(*m_field).wideText());
}

bool UTextEdit::isCommittingByKey()
{
    return gTextEditCommitsByKey;
}

int32 UTextEdit::handleMessage(FMessage& message)
{
    if (UAutoCompleteController::autoCompleteWheel(message))
        return 1;
    const char8* name = message.getName();
    if (std::strcmp(name, "SyncValue") == 0) {
        if (UValue* value = writableValue(); value && m_field)
            value->setText(textEditFieldText(*m_field).wideText());
        return 1;
    }
    if (m_field && std::strcmp(name, "MenuCanSelect") == 0) {
        int64 tag = message.getInt("Tag");
        if (tag >= kFirstEditMenuTag && tag <= kLastEditMenuTag)
            return 1;
    }
    if (m_field && std::strcmp(name, "MenuSelect") == 0)
        return 1;
    return UTextDisplay::handleMessage(message);
}

// The editor

Rect UTextEdit::editFieldRect()
{
    URect visible;
    getVisibleRect(visible);
    UPoint origin;
    clientToWindow(origin);
    Rect rect(visible.left + origin.x, visible.top + origin.y, visible.right + origin.x, visible.bottom + origin.y);
    int32 inset = getTextInset();
    int32 justification = getJustification();
    rect.left += inset;
    if (!(justification & ULabel::kLeft))
        rect.right -= inset;
    UFont font = getDrawFont();
    int32 height = UWrappedText::lineHeightOf(font);
    if (justification & ULabel::kTop) {
        rect.bottom = rect.top + height;
    } else if (justification & ULabel::kBottom) {
        rect.top = rect.bottom - height;
    } else {
        rect.top = (rect.top + rect.bottom - height) / 2;
        rect.bottom = rect.top + height;
    }
    return rect;
}

bool UTextEdit::openEditField()
{
    if (m_field || !getWindow())
        return false;
    OPtr<IPlatformTextEdit> made = openTextEditor(*this, editFieldRect());
    if (!made)
        return false;
    m_field = OPtr<MsTextEdit>(static_cast<MsTextEdit*>(made.take()), Adopt);
    if (UDesktop* desktop = UDesktop::instance())
        desktop->setEditingView(this);
    invalidateAll();
    return true;
}

void UTextEdit::forgetAsEditingView()
{
    UDesktop* desktop = UDesktop::instance();
    if (desktop && desktop->getEditingView() == this)
        desktop->setEditingView(nullptr);
}

// Unless "always-notify", an unchanged text is written only by Return or Enter without
// "immediate".
bool UTextEdit::writeOnClose(const String& text, bool byKey)
{
    uint32 style = getStyle();
    if ((style & kAlwaysNotify) || (byKey && !(style & kImmediate)))
        return true;
    UValue* value = getValueObject();
    return value && !textEditSameText(text, textEditValueText(*value));
}

void UTextEdit::commitFromField(const String& text, bool byKey)
{
    gTextEditCommitsByKey = byKey;
    commitText(text.wideText());
    gTextEditCommitsByKey = false;
}

void UTextEdit::closeEditField(bool commit, bool byKey)
{
    IPtr<UTextEdit> keep = this;
    UAutoCompleteController::closeAutoComplete();
    forgetAsEditingView();
    OPtr<MsTextEdit> field = std::move(m_field);
    if (!field) {
        invalidateAll();
        return;
    }
    String text = textEditFieldText(*field);
    field = nullptr;
    if (commit && writeOnClose(text, byKey))
        commitFromField(text, byKey);
    changed(kEditorClosed);
    invalidateAll();
}

bool UTextEdit::removed(UView* parent)
{
    if (m_field)
        closeEditField(false, false);
    return UTextDisplay::removed(parent);
}

void UTextEdit::onFocus()
{
    UTextDisplay::onFocus();
    if (!m_field)
        openEditField();
}

void UTextEdit::onFocusLost()
{
    UTextDisplay::onFocusLost();
    closeEditField(true, false);
}

// Drawing

bool UTextEdit::draw(const URect& update)
{
    bool drawn = UTextDisplay::draw(update);
    if (m_field) {
        UDrawPort port(this);
        m_field->paint(port);
    }
    return drawn;
}

uint32 UTextEdit::getTextAlignment()
{
    int32 justification = getJustification();
    uint32 alignment = 0;
    if (justification & ULabel::kLeft)
        alignment |= kAlignLeft;
    if (justification & ULabel::kRight)
        alignment |= kAlignRight;
    return alignment;
}

void UTextEdit::getTextFont(UFont& font)
{
    font = getDrawFont();
}

void UTextEdit::getTextBackground(UColor& colour)
{
    colour = getBackgroundColor();
}

// The mouse

bool UTextEdit::onMouseDown(UPoint& p)
{
    IPtr<UTextEdit> keep = this;
    IViewEventController* controller = viewEventController();
    uint16 buttons = controller ? controller->getMouseState() : IViewEventController::kPrimaryButton;
    bool right = buttons == IViewEventController::kSecondaryButton;
    uint32 style = getStyle();
    if ((style & kDoubleClick) && buttons == IViewEventController::kPrimaryButton
        && !(controller && controller->isDoubleClick()))
        return false;
    if (right && (style & kNoFocusRightClick))
        return false;
    if ((style & kRightClick) && !right)
        return false;
    if (m_field) {
        UPoint q = p;
        clientToWindow(q);
        bool extend = controller && (controller->getModifierState() & UKeyCode::kShift);
        m_field->mouseDown(Point(q.x, q.y), extend);
        return true;
    }
    if (hasFocus())
        openEditField();
    else
        takeFocus();
    return true;
}

// Keys

bool UTextEdit::onKeyDown(const UKeyCode& key)
{
    // The auto-completion sees each key once, before the edit: not again when the editor
    // offers it back.
    if (!m_inField && UAutoCompleteController::autoCompleteKey(*this, key))
        return true;
    if (!m_field || m_inField)
        return handleKey(key);
    // The editor offers the key back to this edit first, then edits with what is left.
    IPtr<MsTextEdit> field = m_field.get();
    m_inField = true;
    bool taken = field->keyDown(key);
    m_inField = false;
    return taken;
}

bool UTextEdit::handleKey(const UKeyCode& key)
{
    UDesktop* desktop = UDesktop::instance();
    switch (key.virtualKey) {
    case UKeyCode::kTabKey:
    case UKeyCode::kPageUpKey:
    case UKeyCode::kPageDownKey:
        return desktop && desktop->offerKey(UDesktop::KeyRoute::kNavigation, key, true, -1);
    case UKeyCode::kReturnKey:
    case UKeyCode::kEnterKey:
        closeByKey(key);
        return true;
    case UKeyCode::kEscapeKey:
        cancelByKey();
        return true;
    case UKeyCode::kUpKey:
    case UKeyCode::kDownKey:
        return stepValue(key.virtualKey == UKeyCode::kUpKey, key);
    default:
        return moveFocusByKeyCommand(key);
    }
}

void UTextEdit::closeByKey(const UKeyCode& key)
{
    IPtr<UTextEdit> keep = this;
    closeEditField(true, true);
    UWindow* window = getWindow();
    if (window && window->isTypeOf("UModalDialog", true) && (window->getStyle() & UModalDialog::kTakesReturnFromEdits)) {
        window->onKeyDown(key);
        return;
    }
    if (window && (getStyle() & kCloseOnReturnEscape)) {
        window->deferClose();
        return;
    }
    if (UDesktop* desktop = UDesktop::instance())
        desktop->getFocus().restoreFocus();
}

void UTextEdit::cancelByKey()
{
    IPtr<UTextEdit> keep = this;
    closeEditField(false, false);
    UWindow* window = getWindow();
    if (window && (getStyle() & kCloseOnReturnEscape)) {
        window->deferClose();
        return;
    }
    if (window)
        window->setFocusView(nullptr);
    if (UDesktop* desktop = UDesktop::instance())
        desktop->getFocus().restoreFocus();
}

// Up and Down step a number or a list choice; other values leave the key to the parent.
bool UTextEdit::stepValue(bool up, const UKeyCode& key)
{
    UValue* value = getValueObject();
    int32 kind = value ? value->getKind() : 0;
    if (kind != UValue::kIntegerKind && kind != UValue::kStringListKind) {
        UView* parent = getParent();
        return parent && parent->onKeyDown(key);
    }
    if (up)
        value->increment();
    else
        value->decrement();
    return true;
}

// A key bound to "Focus" "Fore" or "Back" moves the focus as Tab or Shift+Tab.
bool UTextEdit::moveFocusByKeyCommand(const UKeyCode& key)
{
    GCommandManager* commands = GCommandManager::instance();
    GKeyCommand* command = commands ? commands->findKeyCommand(key) : nullptr;
    if (!command)
        return false;
    bool fore = command->isCommand(String("Focus"), String("Fore"));
    if (!fore && !command->isCommand(String("Focus"), String("Back")))
        return false;
    UDesktop* desktop = UDesktop::instance();
    UKeyCode tab(0, UKeyCode::kTabKey, fore ? 0 : UKeyCode::kShift);
    return desktop && desktop->offerKey(UDesktop::KeyRoute::kNavigation, tab, true, -1);
}

} // namespace Quillmark
