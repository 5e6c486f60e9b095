#pragma once

#include "ui/application/windows/CurtainFade.h"
#include "ui/views/animation/IAnimationTarget.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

// The curtain inside a view tree: laid over one view as its last subview, it shows a
// picture of that view taken when it started, holds it, fades it out and then leaves.
class UCurtainView : public UView, public IAnimationTarget {
    QM_CLASS(UCurtainView, UView)
    QM_REFCOUNT_METHODS(UView)
public:
    static constexpr int32 kDefaultTime = 400;

    UCurtainView();
    // Shares the picture, the times and the opacity; the copy holds no timer.
    UCurtainView(const UCurtainView& other);
    [[nodiscard]] CmObject* clone() const override { return new UCurtainView(*this); }

    // Takes the times (milliseconds), sizes the curtain to covered's client area, takes
    // the picture of it and starts the hold. False, before touching frame, picture or
    // timer, for an empty covered view or, when whollyVisible is asked, one that an
    // ancestor clips.
    bool start(UView* covered, int32 fadeTime, int32 holdTime, bool whollyVisible);
    // Starts over covered and lies on top of its subviews; a curtain already there is
    // taken out first. False when start refused.
    bool cover(UView* covered, int32 fadeTime, int32 holdTime, bool whollyVisible);
    // Takes the curtain out of covered; false when it is not one of its subviews.
    bool uncover(UView* covered);

    tresult queryInterface(const FUID& iid, void** obj) override;
    // The hold timer starts the fade; other messages are not handled.
    int32 handleMessage(FMessage& message) override;
    // The picture at the fade's opacity over the client area.
    bool paint(const URect& update) override;
    // IAnimationTarget: the fade.
    bool setAnimatedValue(int32 tag, double value) override;

    const CurtainFade& getFade() const { return m_fade; }

private:
    CurtainFade m_fade;
};

} // namespace Quillmark
