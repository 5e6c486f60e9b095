#include "ui/controls/progress/UPlatformProgressBar.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/progress/UCustomProgressBar.h"
#include "ui/controls/progress/UProgressIntValue.h"

namespace Quillmark {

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
    followBusyStyle();
}

UPlatformProgressBar::~UPlatformProgressBar()
{
    if (m_busyTimer)
        m_busyTimer->stop();
}

void UPlatformProgressBar::setStyle(uint32 style)
{
    UPlatformControl::setStyle(style);
    if (IPlatformControl* native = getPlatformControl())
        native->styleChanged();
    followBusyStyle();
}

int32 UPlatformProgressBar::handleMessage(FMessage& message)
{
    if (!message.isMessage("Timer"))
        return UPlatformControl::handleMessage(message);
    if (IPlatformControl* native = getPlatformControl())
        native->valueChanged(getValueObject());
    return 1;
}

void UPlatformProgressBar::notify(CmObject* sender, int32 message)
{
    if (m_busyTimer && sender == getValueObject() && message == UValue::kChanged)
        return;
    UPlatformControl::notify(sender, message);
}

void UPlatformProgressBar::followBusyStyle()
{
    bool busy = getStyle() & UCustomProgressBar::kBusy;
    if (busy && !m_busyTimer) {
        m_busyTimer = adoptRef(new UTimer(this, 0, kBusyInterval));
    } else if (!busy && m_busyTimer) {
        m_busyTimer->stop();
        m_busyTimer = nullptr;
    }
}

} // namespace Quillmark
