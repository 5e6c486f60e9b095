#pragma once

#include "ui/views/controls/MsControl.h"

namespace Quillmark {

// The native progress bar: a position 0..100 from the value's normalised position, or,
// in marquee mode (the owner's style bit kMarqueeStyle), one step on every change.
class MsProgressBar : public MsControl {
    QM_CLASS(MsProgressBar, MsControl)
public:
    static constexpr uint32 kMarqueeStyle = 0x4;
    static constexpr int32 kRange = 100;
    static constexpr int32 kStep = 10;

    MsProgressBar(UPlatformControl& owner, const Rect& rect);

    [[nodiscard]] CmObject* clone() const override { return new MsProgressBar(*this); }

    void valueChanged(UValue* value) override;
    // Takes the marquee mode from the owner's style again.
    void styleChanged() override;

    bool isMarquee() const { return m_marquee; }
    int32 getPosition() const { return m_position; }

protected:
    void paintFace(UDrawPort& port, UScheme& scheme, const URect& rect) override;

private:
    void setPosition(int32 position);

    bool m_marquee = false;
    int32 m_position = 0;
};

} // namespace Quillmark
