#pragma once

#include "extension/panel/pages/channel/ChannelPanCommonView.h"

// The panner page of the mix-conversion panner "VodazIriredi" (kind 2; the host's
// "BlendShift" is the same kind): no field, the bypass switch and the preset list, and the
// panner's five parameters on the knobs ("Global Gain", "Surround", "Center", "LFE" with its
// low-pass state, "Normalize").
//
// Rules of use as ChannelPanCommonView. Main thread only.
class ChannelPanVodazIrirediView final : public ChannelPanCommonView {
    QM_CLASS(ChannelPanVodazIrirediView, ChannelPanCommonView)
public:
    static constexpr Quillmark::int32 kKind = 2;

    ChannelPanVodazIrirediView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner);

    void createContent() override;
    void deactivate() override;
    void bindChannelValues() override;

protected:
    bool takesKind(Quillmark::int32 kind) const override { return kind == kKind; }
    void dropPanner() override;

private:
    void clearSlots();
};
