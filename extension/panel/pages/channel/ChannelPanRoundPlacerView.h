#pragma once

#include "extension/panel/pages/channel/ChannelPanSurroundFieldView.h"

// The panner page of the host's "RoundPlacer" panner (kind 4): the square field page with
// its positions and knobs.
//
// Rules of use as ChannelPanSurroundFieldView. Main thread only.
class ChannelPanRoundPlacerView final : public ChannelPanSurroundFieldView {
    QM_CLASS(ChannelPanRoundPlacerView, ChannelPanSurroundFieldView)
public:
    static const Row kRow;

    ChannelPanRoundPlacerView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner);
};
