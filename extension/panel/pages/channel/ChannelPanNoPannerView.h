#pragma once

#include "extension/panel/pages/channel/ChannelCommonView.h"

// The panner tab's page for no channel, and for a channel without a panner the panel edits:
// the background without a field (the sends form's for a send's panner), the channel header
// and an empty label pane.
//
// Rules of use as ChannelCommonView. Main thread only.
class ChannelPanNoPannerView final : public ChannelCommonView {
    QM_CLASS(ChannelPanNoPannerView, ChannelCommonView)
public:
    ChannelPanNoPannerView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner);

    void createContent() override;
};
