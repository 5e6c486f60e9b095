#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class FMessage;
class IAnimationTarget;
class UBitmap;
class UTimer;

// The cross-over of a curtain: a snapshot shown fully opaque while the hold timer runs,
// then faded out by a value animation from 1 to 0 over the fade time. The curtain window
// and the curtain view each hold one and end their own way when the fade reaches 0.
class CurtainFade {
public:
    static constexpr int32 kHoldTimerTag = 10000;
    static constexpr int32 kFadeAnimationTag = 20000;

    CurtainFade(int32 fadeTime, int32 holdTime);
    // Shares the snapshot and copies the times and the opacity; the copy has no timer.
    CurtainFade(const CurtainFade& other);
    CurtainFade& operator=(const CurtainFade&) = delete;
    // Stops the hold timer and the fade.
    ~CurtainFade();

    // New times; the opacity is full again.
    void setTimes(int32 fadeTime, int32 holdTime);
    // Takes over the snapshot (null: the curtain draws nothing).
    void setSnapshot(OPtr<UBitmap> snapshot);
    UBitmap* getSnapshot() const { return m_snapshot.get(); }
    // Starts the hold timer again with the hold time, or makes one that reports to owner.
    void startHold(CmObject* owner);
    bool isHolding() const { return m_timer; }
    // The hold timer's "Timer" message: the timer goes and the fade of target starts; true.
    // False for any other message.
    bool takeTimerMessage(FMessage& message, IAnimationTarget* target);
    // One step of the fade; true when it reached its end.
    bool stepFade(double value);

    float getOpacity() const { return m_opacity; }
    // The opacity as a byte, 255 opaque.
    uint8 getOpacityByte() const { return static_cast<uint8>(m_opacity * 255.0F); }
    int32 getFadeTime() const { return m_fadeTime; }
    int32 getHoldTime() const { return m_holdTime; }

private:
    void dropTimer();

    IPtr<UBitmap> m_snapshot;
    OPtr<UTimer> m_timer;
    int32 m_fadeTime;
    int32 m_holdTime;
    float m_opacity = 1.0F;
};

} // namespace Quillmark
