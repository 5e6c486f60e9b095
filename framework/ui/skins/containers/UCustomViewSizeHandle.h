#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/ITimerCallback.h"
#include "ui/application/handles/USizeHandle.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/animation/IAnimationTarget.h"

namespace Quillmark {

class Timer;
class UIntValue;
class UValue;

// The thin bar that drags the trailing edge of a sizable custom item: it fades in while
// the pointer is over the item (tracking the pointer every 50 ms: 60 % opaque at the bar,
// invisible 120 pixels away) and fades out over 400 ms after it left. It watches the
// on/off value of the item's hover pad and holds references to it, its fade value and its
// timer.
class UCustomViewSizeHandle : public USizeHandle, public ITimerCallback, public IAnimationTarget {
    QM_CLASS(UCustomViewSizeHandle, UView)
    QM_REFCOUNT_METHODS(UView)
public:
    static constexpr int32 kTrackPeriod = 50;
    static constexpr int32 kFadeTime = 400;
    // The opacity at the bar, in percent, and the distance at which it is gone.
    static constexpr int32 kMaxOpacityPercent = 60;
    static constexpr int32 kFadeDistance = 120;

    // Drags the right edge when the frame is at least as tall as wide, else the bottom.
    UCustomViewSizeHandle(const URect& frame, UValue* hoverValue);
    UCustomViewSizeHandle(const UCustomViewSizeHandle& other);
    UCustomViewSizeHandle& operator=(const UCustomViewSizeHandle&) = delete;
    ~UCustomViewSizeHandle() override;

    [[nodiscard]] CmObject* clone() const override { return new UCustomViewSizeHandle(*this); }
    tresult queryInterface(const FUID& iid, void** obj) override;

    void notify(CmObject* sender, int32 message) override;
    bool draw(const URect& update) override;
    // The pointer's distance sets the opacity.
    void onTimer(Timer* timer) override;
    // The fade animation's steps.
    bool setAnimatedValue(int32 tag, double value) override;

    // 0 invisible, 65535 opaque.
    uint16 getAlpha() const { return m_pen.getColor().getAlpha(); }
    bool isTracking() const { return m_trackTimer.get() != nullptr; }
    UIntValue* getFadeValue() const { return m_fadeValue.get(); }

private:
    void setAlpha(uint16 alpha);
    bool isBar() const;

    UPen m_pen;
    IPtr<UValue> m_hoverValue;
    OPtr<UIntValue> m_fadeValue;
    OPtr<Timer> m_trackTimer;
};

} // namespace Quillmark
