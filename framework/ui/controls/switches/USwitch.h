#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/switches/USwitchBase.h"
#include "ui/views/animation/IAnimationTarget.h"

namespace Quillmark {

class UDrawPort;
class USwitchBlend;

// The switch that draws itself from a film strip: the frame that the frame model selects
// for its value and pointer state, greyed while the value is disabled. It can be hit only
// on the visible pixels of its image ("shaped"), sizes itself to its image or stretches
// the image to its size ("respectwidth", "respectheight"), and cross-fades between frames
// when its state changes ("blend": quickly when it lights up, slowly when it goes out).
class USwitch : public USwitchBase, public IAnimationTarget {
    QM_CLASS(USwitch, USwitchBase)
    QM_REFCOUNT_METHODS(USwitchBase)
public:
    // The value animation of a fade and its timing.
    static constexpr int32 kBlendAnimationTag = 1234;
    static constexpr int32 kLightUpDuration = 200;
    static constexpr int32 kLightUpControl = 192;
    static constexpr int32 kGoOutDuration = 800;
    // Draw modes of drawFrame: any with kDrawInactive or kDrawDisabled set draws greyed.
    static constexpr int32 kDrawNormal = 0;
    static constexpr int32 kDrawInactive = 1;
    static constexpr int32 kDrawDisabled = 4;

    USwitch();
    // The two that take an image size the switch to it.
    USwitch(const URect& size, UBitmap* image, int32 style);
    USwitch(const URect& size, UValue* value, UBitmap* image, int32 style);
    // Shares the blend.
    USwitch(const USwitch& other);
    ~USwitch() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new USwitch(*this); }

    // The frame of the frame model, or with a greyed mode the same frame of the greyed
    // image; false without image.
    virtual bool drawFrame(UDrawPort* port, int32 mode);
    virtual bool isShaped() { return hasOption(kShaped); }
    // p in client coordinates: false exactly where the shown frame is fully transparent.
    virtual bool hitTestImage(const UPoint& p);

    void notify(CmObject* sender, int32 message) override;
    // "Wheel" is not handled; "GetOpticalClientRect" answers the client rectangle narrowed
    // to the visible pixels of the frame ("OpticalClient").
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    bool onMouseDown(UPoint& p) override;
    bool onMouseMove(UPoint& p) override;
    bool onMouseEnter(UPoint& p) override;
    bool onMouseLeave(UPoint& p) override;
    String& getTooltip(String& out) override;
    bool removed(UView* parent) override;

    // IAnimationTarget: the level of the running fade.
    bool setAnimatedValue(int32 tag, double level) override;

    // The frame keeps its left and top and takes the image's width and one frame's
    // height; without image an empty frame takes the scheme's button size.
    void sizeToImage();
    // Stretches the image to the view's width or frame height, keeping the edges.
    void fitImageToSize();
    // A new bitmap of the client size holding frame n of the image; null without image.
    OPtr<UBitmap> getFrameBitmap(int32 frameNumber);
    USwitchBlend* getBlend() const { return m_blend.get(); }

private:
    // Runs change between the two halves of a fade transition.
    template<class Change>
    auto withTransition(int32 from, Change change);
    void finishTransition(int32 from);
    bool missesImage(const UPoint& p) { return isShaped() && !hitTestImage(p); }
    void stretchHeight(UBitmap& source);
    void stretchWidth(UBitmap& source);

    IPtr<USwitchBlend> m_blend;
};

} // namespace Quillmark
