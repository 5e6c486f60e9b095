#pragma once

#include "base/core/object/OPtr.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

class UProgressBarAnimation;

// A progress bar drawn by the framework through the colour scheme: the value's normalized
// position as a filled fraction with its percentage, or, in busy mode, a block running to
// and fro for operations whose length cannot be told.
class UCustomProgressBar : public UControl {
    QM_CLASS(UCustomProgressBar, UControl)
public:
    // Style bits.
    static constexpr uint32 kBorder = 0x1;
    static constexpr uint32 kNoText = 0x2;
    static constexpr uint32 kBusy = 0x4;
    // The border's width on every side.
    static constexpr int32 kBorderInset = 2;

    UCustomProgressBar(const URect& frame, UValue* value, uint32 style);
    // On a progress value of its own, range 0..1.
    UCustomProgressBar(const URect& frame, uint32 style);
    // Shares the value; a busy copy runs its own animation.
    UCustomProgressBar(const UCustomProgressBar& other);
    UCustomProgressBar& operator=(const UCustomProgressBar&) = delete;
    ~UCustomProgressBar() override;

    [[nodiscard]] CmObject* clone() const override { return new UCustomProgressBar(*this); }

    // The whole frame, inset by kBorderInset with kBorder.
    void updateClientRect() override;
    // The scheme's frame around the bar with kBorder.
    bool drawBackground(const URect& update) override;
    bool draw(const URect& update) override;
    // Busy mode follows kBusy; the bar is redrawn.
    void setStyle(uint32 style) override;
    // A progress bar never joins a radio group.
    bool isValueControl() override { return false; }

    // The client area in client coordinates: where the bar is drawn.
    URect getBarRect();
    // Null unless busy.
    UProgressBarAnimation* getBusyAnimation() const { return m_busyAnimation.get(); }

private:
    void followBusyStyle();
    void stopBusyAnimation();

    OPtr<UProgressBarAnimation> m_busyAnimation;
};

} // namespace Quillmark
