/*
 * Supplies the shared plug-in page with the instrument of the shown channel and adds an icon on
 * top of what that page draws. getPlugin looks the instrument up anew at each call, so this class
 * keeps no pointer to it.
 */
#include "extension/panel/pages/channel/ChannelInstrumentView.h"

#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Instrument.h"
#include "extension/model/KIV_Model.h"
#include "extension/panel/pages/channel/IChannelTabOwner.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"

using namespace Quillmark;

const URect ChannelInstrumentView::kIconRect(597, 51, 614, 63);

ChannelInstrumentView::ChannelInstrumentView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner)
    : ChannelPlugInCommonView(viewManager, hostContext, model, displayManager, owner, true)
{
}

ChannelInstrumentView::~ChannelInstrumentView() = default;

void ChannelInstrumentView::createContent()
{
    m_icon = getPanelBitmap(*this, "tl_icon_inst");
    ChannelPlugInCommonView::createContent();
}

IPtr<KIV_Plugin> ChannelInstrumentView::getPlugin()
{
    // No channel or a channel of another kind gives null, and the cast below gives null for a part
    // that is not a KIV_Instrument.
    if (!channel() || channel()->kind() != KIV_Model::kSynth)
        return nullptr;
    return dynamic_cast<KIV_Instrument*>(channel()->getParameters(KIV_ChParameters::kInstrument, false));
}

bool ChannelInstrumentView::draw(const URect& update)
{
    ChannelPlugInCommonView::draw(update);
    // A bitmap that could not be loaded just leaves the icon out.
    if (m_icon && update.intersects(kIconRect)) {
        UDrawPort port(this);
        port.drawBitmapAt(m_icon.get(), Point(kIconRect.left, kIconRect.top), 0);
    }
    return true;
}

int32 ChannelInstrumentView::upTab() const
{
    return IChannelTabOwner::kMainTab;
}
