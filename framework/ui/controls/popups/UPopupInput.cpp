#include "ui/controls/popups/UPopupInput.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/controller/UController.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/layout/URowColumn.h"
#include "ui/views/scheme/UScheme.h"

#include <climits>

namespace Quillmark {

namespace {

// The number popup's look: the scheme's font 1 at this size, a row this high with these
// side margins, the display's style.
constexpr int32 kNumberFontIndex = 1;
constexpr int32 kNumberFontSize = 20;
constexpr int32 kNumberRowHeight = 31;
constexpr int32 kNumberRowMargin = 5;
constexpr uint32 kNumberDisplayStyle = UTextDisplay::kNoTitle | UTextDisplay::kHideInactive;
constexpr int32 kDecimalBase = 10;
constexpr uint8 kLastDigitPadKey = UKeyCode::kFirstPadKey + 9;

UScheme* numberPopupScheme()
{
    IViewApplication* application = viewApplication();
    return application ? application->getDefaultScheme() : nullptr;
}

} // namespace

UPopupInput::NumberInput::NumberInput(UIntValue* value, UPopupWindow* popup, int32 flags, int32 initialTimeout,
    int32 digitTimeout)
    : m_value(value)
    , m_popup(popup)
    , m_initialTimeout(initialTimeout)
    , m_digitTimeout(digitTimeout)
    , m_flags(flags)
{
    QM_ASSERT(value, "a number input needs its value");
    if (initialTimeout > 0)
        m_timer = adoptRef(new UTimer(this, 0, initialTimeout));
    if (UController* controller = UController::instance()) {
        controller->addKeyHandler(this);
        m_registered = true;
    }
    if ((flags & kAboveZero) && m_value && m_value->getValue() == 0)
        m_value->setEnabled(false);
}

UPopupInput::NumberInput::NumberInput(const NumberInput& other)
    : CmObject(other)
    , IKeyHandler()
    , m_value(other.m_value)
    , m_popup(other.m_popup)
    , m_timer(other.m_timer)
    , m_initialTimeout(other.m_initialTimeout)
    , m_digitTimeout(other.m_digitTimeout)
    , m_flags(other.m_flags)
    , m_accepted(other.m_accepted)
{
}

UPopupInput::NumberInput::~NumberInput()
{
    UController* controller = UController::instance();
    if (m_registered && controller)
        controller->removeKeyHandler(this);
    // A shared timer keeps running for the other copy; the last owner stops it.
    if (m_timer && m_timer->getTarget() == this)
        m_timer->stop();
}

bool UPopupInput::NumberInput::isTypeOf(const char8* name, bool askBaseClass) const
{
    if (isClassName(name, kClassName))
        return true;
    return askBaseClass && CmObject::isTypeOf(name, true);
}

tresult UPopupInput::NumberInput::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IKeyHandler>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

int32 UPopupInput::NumberInput::handleMessage(FMessage& message)
{
    if (!message.isMessage("Timer"))
        return CmObject::handleMessage(message);
    finish(m_value && m_value->isEnabled());
    return 1;
}

bool UPopupInput::NumberInput::onKeyDown(const UKeyCode& key)
{
    if (key.character >= u'0' && key.character <= u'9') {
        appendDigit(key.character - u'0');
        return true;
    }
    switch (key.virtualKey) {
    case UKeyCode::kReturnKey:
    case UKeyCode::kEnterKey:
        finish(m_value && m_value->isEnabled());
        return true;
    case UKeyCode::kEscapeKey:
        finish(false);
        return true;
    case UKeyCode::kBackspaceKey:
    case UKeyCode::kDeleteKey:
        removeDigit();
        return true;
    default:
        break;
    }
    if (key.virtualKey >= UKeyCode::kFirstPadKey && key.virtualKey <= kLastDigitPadKey) {
        appendDigit(key.virtualKey - UKeyCode::kFirstPadKey);
        return true;
    }
    return false;
}

void UPopupInput::NumberInput::appendDigit(int32 digit)
{
    int64 number = m_value->getValue();
    if (number > 0)
        number *= kDecimalBase;
    number += digit;
    // Formed in 64 bits, so that the value's range cuts it rather than an overflow.
    m_value->setValue(static_cast<int32>(std::min<int64>(number, INT_MAX)));
    if ((m_flags & kAboveZero) && m_value->getValue() > 0)
        m_value->setEnabled(true);
    restartTimer(m_digitTimeout);
}

void UPopupInput::NumberInput::removeDigit()
{
    int32 number = m_value->getValue();
    if (number > 0)
        number /= kDecimalBase;
    m_value->setValue(number);
    if ((m_flags & kAboveZero) && m_value->getValue() == 0)
        m_value->setEnabled(false);
    restartTimer(m_initialTimeout);
}

void UPopupInput::NumberInput::restartTimer(int32 milliseconds)
{
    if (m_timer)
        m_timer->start(milliseconds);
}

void UPopupInput::NumberInput::finish(bool accepted)
{
    m_accepted = accepted;
    if (m_timer)
        m_timer->stop();
    IPtr<UPopupWindow> popup = std::move(m_popup);
    if (popup)
        popup->close();
}

// The popup

OPtr<UPopupWindow> UPopupInput::createNumberPopup(UValue* value, const char16* caption, int32 displayWidth)
{
    UScheme* scheme = numberPopupScheme();
    UFont font;
    if (scheme) {
        font = UFont(&scheme->getFont(kNumberFontIndex), kNumberFontSize);
        font.setColor(scheme->getColor(UScheme::kDataFieldFore));
    }
    auto* row = new URowColumn(URect(0, 0, 1, kNumberRowHeight), ULayout::kHorizontal);
    row->setMargins(kNumberRowMargin, 0, kNumberRowMargin, 0);
    if (caption) {
        auto* label = new ULabel(URect(0, 0, 1, kNumberRowHeight), caption, ULabel::kLeft, ULabel::kAutoWidth);
        label->setFont(font);
        label->autoSize(0, 0);
        row->addSubview(label);
    }
    auto* display = new UTextDisplay(URect(0, 0, displayWidth, kNumberRowHeight), kNumberDisplayStyle, value, nullptr, displayWidth);
    display->setDisplayMode(true);
    font.addStyle(UFont::kBold);
    display->setFont(font);
    row->addSubview(display);
    row->autoSize(0, 0);
    OPtr<UPopupWindow> popup = adoptRef(new UPopupWindow(nullptr, 0, nullptr));
    if (scheme)
        popup->setBackground(UBrush(scheme->getColor(UScheme::kDataFieldBack)));
    popup->addSubview(row);
    popup->autoSize(0, 0);
    popup->center();
    return popup;
}

bool UPopupInput::runNumberPopup(UIntValue* value, const char16* caption, int32 displayWidth, int32 flags,
    int32 initialTimeout, int32 digitTimeout)
{
    OPtr<UPopupWindow> popup = createNumberPopup(value, caption, displayWidth);
    OPtr<NumberInput> input = adoptRef(new NumberInput(value, popup, flags, initialTimeout, digitTimeout));
    return UPopupWindow::runModal(popup) && input->isAccepted();
}

bool UPopupInput::askNumber(int32& number, const char16* caption, int32 flags, int32 initialTimeout, int32 digitTimeout)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, INT_MAX));
    if (!runNumberPopup(value, caption, kAskDisplayWidth, flags, initialTimeout, digitTimeout))
        return false;
    number = value->getValue();
    return true;
}

} // namespace Quillmark
