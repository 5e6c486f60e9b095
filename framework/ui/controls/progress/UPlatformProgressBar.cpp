/*
 * Connects a value to the platform's native progress control and registers this class as the
 * schemes' progress bar creator. Outside busy mode value changes take the usual way through
 * UPlatformControl::notify. In busy mode notify holds them back, and a timer owned by the bar
 * sends messages that handleMessage turns into refreshes of the native control.
 */
#include "ui/controls/progress/UPlatformProgressBar.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/progress/UCustomProgressBar.h"
#include "ui/controls/progress/UProgressIntValue.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

// The schemes make their progress bars, the platform's, with this.
OPtr<UView> makeProgressBar(const URect& rect, int32 style, UValue* value, const char16*)
{
    // The signed style carries the same bits as the unsigned one; the name argument is not used.
    return adoptRef<UView>(new UPlatformProgressBar(rect, value, static_cast<uint32>(style)));
}

bool installProgressBarCreator(OneTimeProcedure&)
{
    UScheme::setControlCreator(UScheme::kProgressBar, makeProgressBar);
    return true;
}

bool removeProgressBarCreator(OneTimeProcedure&)
{
    // Clears the pointer set by installProgressBarCreator, so the schemes no longer refer to
    // makeProgressBar.
    UScheme::setControlCreator(UScheme::kProgressBar, nullptr);
    return true;
}

OneTimeProcedure installProgressBarProcedure { true, installProgressBarCreator, "UProgressBars", 50 };
OneTimeProcedure removeProgressBarProcedure { false, removeProgressBarCreator, "UProgressBars", 50 };

} // namespace

UPlatformProgressBar::UPlatformProgressBar(const URect& frame, UValue* value, uint32 style)
    : UPlatformControl(frame, nullptr, value, style)
{
    followBusyStyle();
}

UPlatformProgressBar::UPlatformProgressBar(const URect& frame, uint32 style)
    : UPlatformProgressBar(frame, OPtr<UValue>(adoptRef(new UProgressIntValue)).get(), style)
{
}

UPlatformProgressBar::UPlatformProgressBar(const UPlatformProgressBar& other)
    : UPlatformControl(other)
{
    // The timer is not copied: it reports to the view it was made for, so a busy copy needs its
    // own.
    followBusyStyle();
}

UPlatformProgressBar::~UPlatformProgressBar()
{
    // Stopped explicitly, since the timer was made with this view as its receiver and must not
    // fire into a destroyed one.
    if (m_busyTimer)
        m_busyTimer->stop();
}

void UPlatformProgressBar::setStyle(uint32 style)
{
    UPlatformControl::setStyle(style);
    // Comes after the base call, so that the new style is already stored when the native control
    // is told. Without a native control the style is still kept.
    if (IPlatformControl* native = getPlatformControl())
        native->styleChanged();
    followBusyStyle();
}

int32 UPlatformProgressBar::handleMessage(FMessage& message)
{
    if (!message.isMessage("Timer"))
        return UPlatformControl::handleMessage(message);
    // The value need not have changed; in busy mode this call is what moves the native control on.
    if (IPlatformControl* native = getPlatformControl())
        native->valueChanged(getValueObject());
    return 1;
}

void UPlatformProgressBar::notify(CmObject* sender, int32 message)
{
    // The timer alone sets the pace in busy mode. Other messages from the value, and changes from
    // other senders, still pass through.
    if (m_busyTimer && sender == getValueObject() && message == UValue::kChanged)
        return;
    UPlatformControl::notify(sender, message);
}

void UPlatformProgressBar::followBusyStyle()
{
    bool busy = getStyle() & UCustomProgressBar::kBusy;
    // An existing timer is kept, so repeated calls with the same style neither restart nor double
    // it.
    if (busy && !m_busyTimer) {
        m_busyTimer = adoptRef(new UTimer(this, 0, kBusyInterval));
    } else if (!busy && m_busyTimer) {
        m_busyTimer->stop();
        m_busyTimer = nullptr;
    }
}

} // namespace Quillmark
