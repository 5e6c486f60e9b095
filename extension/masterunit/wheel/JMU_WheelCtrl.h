#pragma once

#include "extension/device/controls/KIV_WheelCtrl.h"
#include "extension/masterunit/core/JMU_WheeMode.h"

#include "base/core/object/OPtr.h"

#include <array>
#include <deque>

namespace Quillmark {
class IIdleClock;
class IUpdateHandler;
class IValue;
class UTimer;
template<typename Owner>
class IdleLink;
} // namespace Quillmark

namespace JMU {

// The master unit's jog wheel. input turns the wheel's absolute 10-bit positions into queued
// positions (the playback gate: while the transport plays and does not record, a turn must
// last kGateReports reports, none more than kGateGapMs after the last, before its positions
// pass); each idle call steps the host by one queued position: the cycle locators while
// "locatorEdit" asks for it, two modifier chords (fine + alternate, coarse + alternate in
// zoom), else the modifiers' host modes and the step into the host's "wheel". Stop
// ("StopMessageType" of the unit's messenger group) ends a shuttle and swallows the wheel's
// run-out in the same direction until kStopMs pass without a report. All three modifiers
// held set the host's "resetChanges" once per chord. Made by the unit's initialize, which
// installs it; it joins the unit's messenger group and the host's idle calls from
// construction to destruction. Main thread only.
class JMU_WheelCtrl final : public KIV_WheelCtrl, public JMU_WheeMode {
    QM_CLASS(JMU_WheelCtrl, KIV_WheelCtrl)
public:
    static constexpr Quillmark::int32 kRange = 1025;
    static constexpr Quillmark::int32 kHalfRange = 512;
    static constexpr Quillmark::int32 kStopTimerTag = 0;
    static constexpr Quillmark::int32 kStopMs = 100;
    static constexpr Quillmark::int32 kGateGapMs = 500;
    static constexpr Quillmark::int32 kGateReports = 10;
    static constexpr Quillmark::int32 kGateStart = 5;
    static constexpr Quillmark::int32 kValidateMs = 500;
    // Counts of coarse + alternate turning in zoom mode that run one track zoom command.
    static constexpr Quillmark::int32 kTrackZoomCounts = 50;
    static constexpr Quillmark::int32 kSpeedHistory = 5;
    // A stop keeps swallowing while the run-out is faster than this share of its speed.
    static constexpr double kStopSpeedShare = 0.6;
    static constexpr double kLocatorStep = 0.01;

    // sharedValues outlives the wheel; device may be null. Times are of clock (the system's
    // when null).
    JMU_WheelCtrl(Quillmark::IHostServiceDirectory* hostContext, JMU_SharedValues* sharedValues,
        IControlDevice* device, Quillmark::IIdleClock* clock = nullptr);
    ~JMU_WheelCtrl() override;

    // The step from position old to position now: the difference, wrapped by kRange when the
    // positions lie more than kHalfRange apart.
    static Quillmark::int32 stepOf(Quillmark::int32 now, Quillmark::int32 old);

    void input(Quillmark::int32 position, Quillmark::uint8 modifier) override;
    void onIdle();
    // "StopMessageType" and the stop timer's "Timer"; other messages go to the base.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

    bool stopPending() const { return m_stopPending; }
    Quillmark::UTimer* stopTimer() const { return m_stopTimer.get(); }
    std::size_t queued() const { return m_queue.size(); }
    // The mean speed of the last kSpeedHistory reports, counts per millisecond.
    double averageSpeed() const;

private:
    Quillmark::int32 now() const;
    // Transport state A (plays) and B (records): the gate and "JogOperation" hold while A and
    // not B.
    bool playsWithoutRecording() const;
    bool blocked() const;
    void queue(Quillmark::int32 position);
    // Records the report's speed; false when the report is swallowed as a stop's run-out.
    bool passesStop(Quillmark::int32 position, Quillmark::int32 step);
    void gate(Quillmark::int32 position);
    void step(Quillmark::int32 position);
    void sendStep(Quillmark::int32 step);
    void moveLocator(Quillmark::int32 direction);
    void fineAlternateChord(Quillmark::int32 step);
    void trackZoom();
    bool jogOperationAllows();
    void onStop();

    JMU_SharedValues* m_sharedValues;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::IPtr<Quillmark::IValue> m_wheel;
    Quillmark::IPtr<Quillmark::IValue> m_locatorEdit;
    Quillmark::IPtr<Quillmark::IValue> m_wheelBlocked;
    Quillmark::OPtr<Quillmark::IdleLink<JMU_WheelCtrl>> m_idleLink;
    Quillmark::OPtr<Quillmark::UTimer> m_stopTimer;
    Quillmark::IIdleClock* m_clock;
    std::deque<Quillmark::int32> m_queue;
    Quillmark::int32 m_lastIdlePosition { 0 };
    Quillmark::int32 m_lastInputPosition { 0 };
    bool m_lastDirection { false };
    std::array<double, kSpeedHistory> m_speeds {};
    double m_stopSpeed { 0 };
    Quillmark::int32 m_lastInputTime { 0 };
    Quillmark::int32 m_gateCount { kGateStart };
    Quillmark::int32 m_gateTime { 0 };
    Quillmark::int32 m_lastValidateTime { 0 };
    Quillmark::int32 m_accumulatedSteps { 0 };
    bool m_resetLatch { false };
    bool m_stopPending { false };
};

} // namespace JMU
