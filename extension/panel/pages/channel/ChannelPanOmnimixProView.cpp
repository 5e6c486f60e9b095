/*
 * Configures the shared surround field page with a fixed row of positions and knobs; this class
 * overrides none of the base's drawing, binding or touch handling.
 */
#include "extension/panel/pages/channel/ChannelPanOmnimixProView.h"

using namespace Quillmark;

namespace {

// The third entries run from 1 to 7 without a gap; 0 does not occur.
constexpr ChannelPanSurroundFieldView::Knob kOmnimixKnobs[] = {
    { "Angle", 19, 1, 0 },
    { "Radius", 19, 2, 0 },
    { "Pan Left-Right", 0, 3, 0x20 },
    { "Pan Front-Rear", 19, 4, 0x220 },
    { "Rotation", 19, 5, 0 },
    { "Depth", 19, 6, 0 },
    { "Width", 19, 7, 0 },
};

} // namespace

const ChannelPanSurroundFieldView::Row ChannelPanOmnimixProView::kRow { 6, 3, 4, 8, 9, kOmnimixKnobs };

ChannelPanOmnimixProView::ChannelPanOmnimixProView(ViewManager* viewManager, FUnknown* hostContext,
    KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager, IChannelTabOwner* owner, bool isSendsPanner)
    : ChannelPanSurroundFieldView(viewManager, hostContext, model, displayManager, owner, isSendsPanner, kRow)
{
}
