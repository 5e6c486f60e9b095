#pragma once

#include "extension/panel/pages/channel/ChannelPanSurroundFieldView.h"

// The panner page of the host's "Omnimix Pro" panner (kind 6): the square field page with
// its positions and knobs.
//
// Rules of use as ChannelPanSurroundFieldView. Main thread only.
class ChannelPanOmnimixProView final : public ChannelPanSurroundFieldView {
    QM_CLASS(ChannelPanOmnimixProView, ChannelPanSurroundFieldView)
public:
    static const Row kRow;

    ChannelPanOmnimixProView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner);
};
