#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/animation/UAnimation.h"

namespace Quillmark {

class UFilmStrip;

// Steps through the frames of a film strip, one frame per step: forward, backward, or back
// and forth (which ends only when it comes back to the first frame). Without a repeat
// mode, or once pending, it ends at the end of a pass. Each step redraws the target.
class UFilmStripAnimation : public UAnimation {
    QM_CLASS(UFilmStripAnimation, UAnimation)
public:
    static constexpr uint8 kForward = 16;
    static constexpr uint8 kBackward = 32;

    // Interval 1000 ms, no film strip.
    UFilmStripAnimation();
    // The strip's frame duration and current frame; the strip is referenced.
    UFilmStripAnimation(CmObject* target, UFilmStrip* filmStrip);
    UFilmStripAnimation(const UFilmStripAnimation& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UFilmStripAnimation(*this); }

    // The current frame centred in destination; false for a frame outside the strip.
    bool draw(UDrawDevice& device, const Rect& source, const Rect& destination) override;
    bool start() override;
    bool advance() override;

    int32 getFrame() const { return m_frame; }
    uint8 getDirection() const { return m_direction; }
    UFilmStrip* getFilmStrip() const { return m_filmStrip.get(); }

private:
    int32 frameCount() const;

    IPtr<UFilmStrip> m_filmStrip;
    int32 m_frame = 0;
    uint8 m_direction = kForward;
};

} // namespace Quillmark
