/*
 * Builds a page without panner controls: a background chosen by isSendsPanner in the constructor,
 * and a label pane whose slots are left unfilled.
 */
#include "extension/panel/pages/channel/ChannelPanNoPannerView.h"

#include "extension/panel/base/LabelPane.h"

#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

ChannelPanNoPannerView::ChannelPanNoPannerView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner)
    : ChannelCommonView(viewManager, hostContext, model, displayManager, owner,
        isSendsPanner ? "ch_Pan_sends_back_Sur_no" : "ch_Pan_back_Sur_no")
{
}

void ChannelPanNoPannerView::createContent()
{
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    // The pane is set before the base's createContent runs, as on the MIDI page.
    setLabelPane(adopt(*this, new LabelPane(directory.get(), model(), displayManager(), 0)));
    ChannelCommonView::createContent();
}
