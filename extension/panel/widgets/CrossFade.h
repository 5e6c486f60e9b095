#pragma once

#include "extension/panel/widgets/PanelFade.h"

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {
class CmObject;
class IIdleClock;
class UBitmap;
class UTimer;
class UView;
} // namespace Quillmark

// The cross-fade of the touch panel: a picture of what was shown, laid over the new content
// at an opacity falling from 1 to 0 over kFadeMs of a clock, timed by a PanelFade.
//
// Rules of use: the owner makes the fade with itself as the target of the fade's timer,
// starts it with the view whose picture fades out, hands the timer's "Timer" messages to
// step (redrawing when it answers true) and draws over its content with drawOver. The owner
// outlives the fade, whose timer stops when it goes. Main thread only.
class CrossFade {
public:
    static constexpr Quillmark::int32 kFadeMs = 250;

    explicit CrossFade(Quillmark::CmObject* owner);
    ~CrossFade();
    CrossFade(const CrossFade&) = delete;
    CrossFade& operator=(const CrossFade&) = delete;

    // Fades the picture of from out over the clock, which serves every step; false (and no
    // fade) when the view has no picture or the timer does not run.
    bool start(Quillmark::UView& from, Quillmark::IIdleClock& clock);
    // Ends a running fade at once, without a redraw.
    void stop();
    // The step of a "Timer" message of timer: true when the picture's opacity changed (the
    // owner redraws), false for another timer or while no fade runs.
    bool step(const Quillmark::CmObject* timer);
    // Draws the picture at its opacity over view's content while the fade runs.
    void drawOver(Quillmark::UView& view) const;

    bool isFading() const { return m_fade.isFading(); }
    // 0 at the start, 1 at the end.
    double progress() const { return m_fade.progress(); }
    Quillmark::UTimer* timer() const { return &m_fade.timer(); }

private:
    PanelFade m_fade;
    Quillmark::OPtr<Quillmark::UBitmap> m_picture;
    Quillmark::IIdleClock* m_clock = nullptr;
};
