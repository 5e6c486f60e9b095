#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {
class CmObject;
class UTimer;
} // namespace Quillmark

// The timing of a touch-panel fade: a progress from 0 to 1 over a length in a clock's ticks,
// moved on by the "Timer" messages of a timer of kFadeStepMs. Each step adds its share of the
// ticks since the last one in double (20 ms steps over 250 ms in integers would round to
// nothing); a clock running backwards moves nothing. A running fade can turn round, going
// on from the progress reached towards the other end.
//
// Rules of use: the owner makes the fade with itself as the target of the timer, hands the
// timer's "Timer" messages to step with the clock's ticks and draws by progress while the
// fade runs. The owner outlives the fade, whose timer stops when it goes. Main thread only.
class PanelFade {
public:
    static constexpr Quillmark::int32 kFadeStepMs = 20;

    // What a step did.
    enum class Step {
        kNone, // another timer, no fade running, or a clock that ran backwards
        kMoved, // the progress moved on
        kEnded, // the progress reached 1 and the fade stopped
    };

    explicit PanelFade(Quillmark::CmObject* owner);
    ~PanelFade();
    PanelFade(const PanelFade&) = delete;
    PanelFade& operator=(const PanelFade&) = delete;

    // Starts from 0 at now; false, and no fade, when the timer does not run.
    bool start(Quillmark::int32 now);
    // A running fade turns round at now: it goes on from 1 - progress.
    void reverse(Quillmark::int32 now);
    // Stops a running fade where it stands.
    void stop();
    // Stops a running fade at its end (progress 1).
    void finish();
    // The step of a "Timer" message of timer at now, for a fade lengthMs long.
    Step step(const Quillmark::CmObject* timer, Quillmark::int32 now, Quillmark::int32 lengthMs);

    bool isFading() const { return m_fading; }
    // 0 at the start, 1 at the end.
    double progress() const { return m_progress; }
    Quillmark::UTimer& timer() const { return *m_timer; }

private:
    Quillmark::OPtr<Quillmark::UTimer> m_timer;
    Quillmark::int32 m_ticks = 0;
    double m_progress = 0;
    bool m_fading = false;
};
