#pragma once

#include "base/core/object/OPtr.h"
#include "ui/views/controls/UPlatformControl.h"

namespace Quillmark {

class UTimer;

// A progress bar shown by the platform's native control, with the style bits of
// UCustomProgressBar: border and text are the native control's concern; in busy mode a
// timer has the native control step every 50 ms, and the value's own changes are ignored.
class UPlatformProgressBar : public UPlatformControl {
    QM_CLASS(UPlatformProgressBar, UPlatformControl)
public:
    static constexpr int32 kBusyInterval = 50;

    UPlatformProgressBar(const URect& frame, UValue* value, uint32 style);
    // On a progress value of its own, range 0..1.
    UPlatformProgressBar(const URect& frame, uint32 style);
    // Shares the value; a busy copy runs its own timer.
    UPlatformProgressBar(const UPlatformProgressBar& other);
    UPlatformProgressBar& operator=(const UPlatformProgressBar&) = delete;
    ~UPlatformProgressBar() override;

    [[nodiscard]] CmObject* clone() const override { return new UPlatformProgressBar(*this); }

    // Stored and passed to the native control; the busy timer follows the busy bit.
    void setStyle(uint32 style) override;
    // "Timer" refreshes the native control from the value.
    int32 handleMessage(FMessage& message) override;
    // In busy mode the value's changes are not passed on.
    void notify(CmObject* sender, int32 message) override;

    // Null unless busy.
    UTimer* getBusyTimer() const { return m_busyTimer.get(); }

private:
    void followBusyStyle();

    OPtr<UTimer> m_busyTimer;
};

} // namespace Quillmark
