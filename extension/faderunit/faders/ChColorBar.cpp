/*
 * Finds the host track that carries a strip's mixer channel and shows that track's colour on an
 * LED. setChannel runs rebind, which looks through the active project's tracks and keeps the
 * project and the colour source; sendColour reads the colour afresh from them each time. After
 * that, project changes arrive at update and brightness messages at handleMessage, and both end in
 * sendColour. Assigning a channel sends nothing by itself, so the caller follows it with
 * sendColour.
 */
#include "extension/faderunit/faders/ChColorBar.h"

#include "extension/device/KIV_Device.h"
#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/settings/HostQueries.h"
#include "extension/settings/SetupAccessors.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <cstring>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;
using Quillmark::TrackMixer::ITrackColor;
using Quillmark::TrackMixer::ITrackNode;

namespace {

// Used to join, to leave and to recognise the message, so the three have to keep the same name.
constexpr const char8* kColourBarBrightness = "PanelBrightness";

// The first track under node, depth first in the host's order, that carries channel; a
// folder is searched where it stands.
ITrackNode* findColourBarTrack(ITrackNode* node, IMixerObject* channel)
{
    const int32 count = node->countChildren();
    for (int32 index = 0; index < count; ++index) {
        ITrackNode* child = node->getChild(index);
        if (!child)
            continue;
        // A folder's own channel is not compared, only the tracks inside it. A folder without a
        // hit lets the search go on with its next sibling.
        if (child->isFolder()) {
            if (ITrackNode* hit = findColourBarTrack(child, channel))
                return hit;
            continue;
        }
        if (child->getMixerChannel() == channel)
            return child;
    }
    return nullptr;
}

// The square-law curve of the LED: c x c / 255, the fraction dropped.
uint8 colourBarLevel(uint32 component)
{
    // 255 stays 255, 128 gives 16384 / 255 = 64, 16 gives 1, and 15 or less gives 0. The largest
    // product, 65025, fits the 32-bit type easily.
    return uint8(component * component / 255);
}

} // namespace

namespace JLU {

ChColorBar::ChColorBar(IHostServiceDirectory* hostContext, KIV_Device* device, uint8 areaId)
    : m_hostContext(hostContext)
    , m_device(device)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
    , m_areaId(areaId)
{
    setBrightnessReceiver(hostContext, kColourBarBrightness, true, this);
}

ChColorBar::~ChColorBar()
{
    // Has to come before m_project is cleared: watchProject needs the project to remove this
    // object from its dependents, and without one it returns early.
    watchProject(false);
    m_project = nullptr;
    setBrightnessReceiver(m_hostContext, kColourBarBrightness, false, this);
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(this);
}

void ChColorBar::setChannel(IMixerObject* channel)
{
    m_channel = channel;
    rebind();
}

void ChColorBar::rebind()
{
    // The old project is let go while m_project still names it; the search below may end in
    // another project or in none.
    watchProject(false);
    m_project = nullptr;
    m_colourSource = nullptr;
    if (!m_channel)
        return;
    const OPtr<IHostProjectRegistry> registry = lookupHostService<IHostProjectRegistry>(m_hostContext);
    m_project = adoptRef(registry ? queryInterfaceOf<IHostProject>(registry->getActiveProject()) : nullptr);
    if (!m_project)
        return;
    const OPtr<FUnknown> objects = getProjectObjectRoot(m_hostContext);
    const OPtr<ITrackNode> root = adoptRef(objects ? queryInterfaceOf<ITrackNode>(objects.get()) : nullptr);
    // The track is a plain pointer into the tree that root holds; what outlasts this function is
    // the colour interface queried from it.
    ITrackNode* track = root ? findColourBarTrack(root.get(), m_channel.get()) : nullptr;
    m_colourSource = adoptRef(track ? queryInterfaceOf<ITrackColor>(track) : nullptr);
    if (m_colourSource)
        watchProject(true);
}

void ChColorBar::watchProject(bool watch)
{
    // Comparing with m_watching keeps the calls paired: a second watch adds no second entry, and
    // an unwatch without a watch removes nothing.
    if (!m_updateHandler || !m_project || m_watching == watch)
        return;
    m_watching = watch;
    if (watch)
        m_updateHandler->addDependent(m_project.get(), this);
    else
        m_updateHandler->removeDependent(m_project.get(), this);
}

uint32 ChColorBar::trackColour() const
{
    // Without a track the colour counts as black, which sendColour turns into the neutral level if
    // the strip has a channel.
    if (!m_project || !m_colourSource)
        return 0;
    const OPtr<IHostObjectList> list = adoptRef(m_project->getObjectList(0));
    return m_colourSource->getColor(list.get());
}

int32 ChColorBar::sendColour()
{
    if (!m_device)
        return 1;
    const uint32 colour = trackColour();
    // The colour is read as 0xRRGGBB, with the bits above ignored: 0xFF8010 gives the levels 255,
    // 64 and 1.
    uint8 red = colourBarLevel((colour >> 16) & 0xFF);
    uint8 green = colourBarLevel((colour >> 8) & 0xFF);
    uint8 blue = colourBarLevel(colour & 0xFF);
    // Tested after the curve, so a very dark track counts as black too: 0x0F0F0F gives three zeros
    // and is sent as 10, 10, 10. A strip without channel keeps the zeros.
    if (m_channel && red == 0 && green == 0 && blue == 0)
        red = green = blue = kNeutralLevel;
    KIV_EncodeMultiColorLEDWithFlag led(m_areaId, kLedId, red, green, blue, false);
    led.send(m_device->communication(), m_device->deviceId(), 0);
    return 0;
}

void ChColorBar::update(FUnknown* changed, int32 message)
{
    if (message != IHostProject::kChanged || !m_project)
        return;
    // The sender is queried for IHostProject first, so that two pointers of the same interface are
    // compared.
    const OPtr<IHostProject> project = adoptRef(queryInterfaceOf<IHostProject>(changed));
    if (project.get() == m_project.get())
        sendColour();
}

int32 ChColorBar::handleMessage(FMessage& message)
{
    const char8* name = message.getName();
    // The null test comes first because strcmp must not be given a null name. Messages of other
    // names go on to the base class.
    if (!name || std::strcmp(name, kColourBarBrightness) != 0)
        return CmObject::handleMessage(message);
    sendColour();
    return 1;
}

} // namespace JLU
