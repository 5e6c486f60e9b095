#pragma once

#include "ui/application/windows/CurtainFade.h"
#include "ui/application/windows/UFullScreenWindow.h"
#include "ui/views/animation/IAnimationTarget.h"

namespace Quillmark {

// A window over another that shows the screen as it was under it when the curtain was
// made, holds that picture for a while and then fades it out, so that the covered window
// can change its content behind a smooth cross-over. The curtain closes itself when the
// fade ends.
class UCurtainWindow : public UFullScreenWindow, public IAnimationTarget {
    QM_CLASS(UCurtainWindow, UFullScreenWindow)
    QM_REFCOUNT_METHODS(UFullScreenWindow)
public:
    // Takes the covered window's frame and a picture of the screen there, and starts the
    // hold (milliseconds).
    UCurtainWindow(UWindow* covered, int32 fadeTime, int32 holdTime);
    // Shares the picture, the times and the opacity; the copy holds no timer.
    UCurtainWindow(const UCurtainWindow& other);
    [[nodiscard]] CmObject* clone() const override { return new UCurtainWindow(*this); }

    // A shown curtain over covered, which keeps itself until it closes; nothing for a
    // null window.
    static void showCurtain(UWindow* covered, int32 fadeTime, int32 holdTime);

    tresult queryInterface(const FUID& iid, void** obj) override;
    // The curtain lies exactly where the covered window is, on a monitor or not.
    bool keepOnScreen() override { return false; }
    // The hold timer starts the fade; other messages go to the window.
    int32 handleMessage(FMessage& message) override;
    // The fade's opacity on the window, then the picture.
    bool paint(const URect& update) override;
    // Also lets go of the reference a shown curtain holds on itself.
    void closeNow() override;
    // IAnimationTarget: the fade.
    bool setAnimatedValue(int32 tag, double value) override;

    const CurtainFade& getFade() const { return m_fade; }

private:
    CurtainFade m_fade;
    OPtr<UView> m_selfReference;
};

} // namespace Quillmark
