/*
 * Lets an encoder step the volume of the control-room or headphone channel and shows the level on
 * an LED ring and a small display. bindLevel chooses the value, which showRing and drawDisplay
 * then read, so it has to run before them. Turns and level changes only set m_dirty, and the next
 * idle pass draws once for all of them. A change of the phones value, the push value or the
 * control room binds and draws at once through showAnew. What the constructor registers, the
 * destructor takes back.
 */
#include "extension/masterunit/knobs/JMU_LevelKnob.h"

#include "extension/device/controls/IControlDevice.h"
#include "extension/device/controls/KIV_SmallDisplay.h"
#include "extension/device/controls/LevelRing.h"
#include "extension/device/encode/KIV_EncodeMonoColorRingLEDWithFlag.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/settings/KnobStepping.h"
#include "extension/settings/SetupAccessors.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/idle/IdleLink.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/runtime/valueobjects/ValueText.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UFont.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JMU {

namespace {

constexpr uint8 kLevelKnobOnMonitor = 1;
constexpr const char8* kLevelControlRoomChannel = "ControlRoomChannel";
constexpr const char8* kLevelHeadphoneChannel = "HeadphoneChannel";
constexpr const char8* kPhonesIcon = "icon_phones";
// The level's text, its unit and the boxes of the display, left, top, right and bottom.
constexpr int32 kLevelSize = 22;
constexpr int32 kLabelSize = 11;
const Rect kLevelRect(0, 0, KIV_SmallDisplay::kWidth, KIV_SmallDisplay::kHeight);
const Rect kUnitRect(3, 7, 97, 28);
const Rect kSplBox(73, 29, 96, 40);
const Rect kSplRect(3, 22, 97, 40);
const Rect kFineBox(0, 28, 11, 40);
const Rect kFineRect(3, 22, 96, 40);
// drawString's alignments: centred, right and bottom, left and bottom.
constexpr int32 kLevelCentred = 0;
constexpr int32 kLevelRightBottom = 0x22;
constexpr int32 kLevelLeftBottom = 0x21;
// The text of a level at its lowest.
constexpr char16 kLevelMinusInfinity[] = u"-oo";

// The leading number of the text (0 when it starts otherwise) plus offset, "%0.02f".
std::u16string withOffset(const std::u16string& text, double offset)
{
    std::string narrow;
    // strtod reads plain chars, so each unit outside ASCII becomes '?', at which the number ends.
    // "-12.5 dB" with an offset of 85 comes back as "72.50", without its unit.
    for (char16 unit : text)
        narrow.push_back(unit < 0x80 ? char(unit) : '?');
    const double number = std::strtod(narrow.c_str(), nullptr);
    char written[64];
    // Longer output is cut to 63 characters and still ends with a null.
    std::snprintf(written, sizeof written, "%0.02f", number + offset);
    return std::u16string(written, written + std::char_traits<char>::length(written));
}

void drawLabel(UOffscreen& port, const char16* text, const Rect& rect, int32 alignment, StandardColor colour)
{
    UFont font(kSansFont, kLabelSize, UFont::kBold);
    font.setColor(UColor(colour));
    port.setFont(font);
    port.drawString(text, rect, alignment, 0);
}

} // namespace

JMU_LevelKnob::JMU_LevelKnob(IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues,
    KIV_SmallDisplay* display)
    : KIV_REncoder(hostContext, device, kElementId)
    , m_controlRoom(hostContext)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
    , m_phones(sharedValues ? sharedValues->value(JMU_SharedValues::kPhonesMode) : nullptr)
    , m_coarse(sharedValues ? sharedValues->value(JMU_SharedValues::kEncoderPush) : nullptr)
    , m_display(display)
{
    setAreaId(kAreaId);
    // Without a skin the icon stays null and drawText leaves it out.
    if (UIDescription* skin = UIWizard::instance().getDescription())
        m_phonesIcon = skin->getBitmap(kPhonesIcon);
    setdBSPLReceiver(hostContext, true, this);
    setBrightnessReceiver(hostContext, "PanelBrightness", true, this);
    watch(m_controlRoom.controlRoom());
    watch(m_phones.get());
    watch(m_coarse.get());
    // The level is bound before the first drawing; otherwise the ring would start dark and the
    // display black.
    bindLevel();
    showRing();
    drawDisplay(true);
    // Without the idle service, a turn still moves the level, but it is shown only when something
    // else causes a drawing.
    if (const OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(hostContext)) {
        m_idleLink = adoptRef(new IdleLink<JMU_LevelKnob>(this));
        idle->addIdleHandler(m_idleLink.get());
    }
}

JMU_LevelKnob::~JMU_LevelKnob()
{
    setdBSPLReceiver(hostContext(), false, this);
    setBrightnessReceiver(hostContext(), "PanelBrightness", false, this);
    unwatch(m_controlRoom.controlRoom());
    unwatch(m_phones.get());
    unwatch(m_coarse.get());
    releaseLevel();
    if (m_idleLink) {
        // The link is told to forget the knob even if the idle service can no longer be found.
        m_idleLink->forget();
        if (const OPtr<IHostIdleService> idle = lookupHostService<IHostIdleService>(hostContext()))
            idle->removeIdleHandler(m_idleLink.get());
    }
}

void JMU_LevelKnob::watch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->addDependent(object, this);
}

void JMU_LevelKnob::unwatch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->removeDependent(object, this);
}

bool JMU_LevelKnob::phonesSelected() const
{
    return m_phones && m_phones->getValue() != 0;
}

void JMU_LevelKnob::releaseLevel()
{
    // The dependency is removed while the pointer is still held; after the next line there would
    // be nothing to name it by.
    unwatch(m_level.get());
    m_level = nullptr;
}

void JMU_LevelKnob::bindLevel()
{
    // The old level goes first, so every early way out leaves m_level null and not bound to the
    // former channel.
    releaseLevel();
    IMixerObject* controlRoom = findMixerChannel(m_controlRoom.controlRoom(), kLevelControlRoomChannel);
    // The control-room channel is required even when the headphones are selected.
    if (!controlRoom)
        return;
    IMixerObject* channel = phonesSelected() ? findMixerChannel(m_controlRoom.controlRoom(), kLevelHeadphoneChannel)
                                             : controlRoom;
    m_level = channel ? channel->findValue("volume") : nullptr;
    watch(m_level.get());
}

void JMU_LevelKnob::showRing()
{
    // The same channels are required as in bindLevel: the control room's, and the headphones' too
    // when they are selected.
    const bool channelThere = findMixerChannel(m_controlRoom.controlRoom(), kLevelControlRoomChannel)
        && (!phonesSelected() || findMixerChannel(m_controlRoom.controlRoom(), kLevelHeadphoneChannel));
    // The ring starts at zero and is sent even without a level, so an earlier level does not stay
    // lit.
    LevelRing ring {};
    if (!channelThere) {
        // Phones mode cannot last without its channels. The value is watched, so when this change
        // reaches update, the knob is bound anew to the control room's channel if there is one.
        if (m_phones && m_phones->getValue() != 0)
            m_phones->setValueNotify(0, true);
    } else if (m_level) {
        // The cast cuts the fraction: a brightness of 0.5 gives 127 and 1.0 gives 255. More than 1
        // would not fit the byte.
        ring = levelRing(m_level->getValue(), m_level->getMax(), uint8(brightness() * 255.0f));
    }
    IControlDevice* owner = device();
    if (!owner)
        return;
    KIV_EncodeMonoColorRingLEDWithFlag frame(kAreaId, kElementId, 0);
    for (uint8 led : ring)
        frame.addLevel(led);
    frame.send(owner->communication(), owner->deviceId(), kLevelKnobOnMonitor);
}

std::u16string JMU_LevelKnob::displayText() const
{
    if (!m_level)
        return {};
    const std::u16string text = valueText(m_level);
    const bool spl = !phonesSelected() && getdBSPLEnabled(hostContext()) != 0;
    // The lowest level keeps its text. It has no leading number, so withOffset would read 0 and
    // show the bare offset as a level.
    if (!spl || text.find(kLevelMinusInfinity) != std::u16string::npos)
        return text;
    return withOffset(text, getdBSPLOffset(hostContext()));
}

void JMU_LevelKnob::drawText(UBitmap& bitmap)
{
    UOffscreen port(&bitmap);
    if (phonesSelected() && m_phonesIcon)
        port.drawBitmapAt(m_phonesIcon.get(), Point(0, 0), 0);
    UFont font(kSansFont, kLevelSize, UFont::kBold);
    font.setColor(UColor(kWhite));
    port.setFont(font);
    const String text(displayText().c_str());
    port.drawString(text.wideText(), kLevelRect, kLevelCentred, 0);
    drawLabel(port, u"dB", kUnitRect, kLevelRightBottom, kWhite);
    if (!phonesSelected() && getdBSPLEnabled(hostContext()) != 0) {
        // The white box is filled before its black label is drawn, or it would cover the text. The
        // label's rectangle is larger than the box, but its right and bottom alignment brings the
        // text over it.
        port.setBrushColor(kWhite);
        port.fillRect(kSplBox);
        drawLabel(port, u"SPL", kSplRect, kLevelRightBottom, kBlack);
    }
    // The F marks fine stepping, which input uses while the push value is 0.
    if (m_coarse && m_coarse->getValue() == 0) {
        port.setBrushColor(kWhite);
        port.fillRect(kFineBox);
        drawLabel(port, u"F", kFineRect, kLevelLeftBottom, kBlack);
    }
}

void JMU_LevelKnob::drawDisplay(bool withText)
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(KIV_SmallDisplay::kWidth, KIV_SmallDisplay::kHeight), 0));
    {
        // This port is closed at the end of the block, before drawText opens its own on the same
        // bitmap.
        UOffscreen port(bitmap.get());
        port.setBrushColor(kBlack);
        port.fillRect(kLevelRect);
    }
    // Without text or level the black bitmap is still sent, which clears what the display showed
    // before.
    if (withText && m_level)
        drawText(*bitmap);
    if (m_display)
        sendSmallDisplayBitmap(*m_display, kAreaId, kDisplayElement, *bitmap, kLevelKnobOnMonitor);
}

void JMU_LevelKnob::input(int32 value, uint8)
{
    if (isModal() || !m_level || value == 0)
        return;
    // The level changes at once and only the drawing waits, so several turns between two idle
    // passes cost one redraw.
    stepValueFraction(m_level.get(), value, m_coarse && m_coarse->getValue() != 0);
    m_dirty = true;
}

void JMU_LevelKnob::update(FUnknown* changed, int32 message)
{
    if (!changed)
        return;
    const FUnknown* identity = identityOf(changed);
    // The level's own messages are dealt with first and end here, so a volume change does not bind
    // everything again.
    if (m_level && identity == identityOf(m_level.get())) {
        if (message == UValue::kChanged) {
            m_dirty = true;
        } else if (message == UValue::kDestroyed) {
            // The level is let go before the display is drawn, so that nothing reads a destroyed
            // value.
            releaseLevel();
            drawDisplay(false);
        }
        return;
    }
    if (message != UValue::kChanged)
        return;
    // Each of these can change what is shown: the push value the F mark, the phones value the
    // channel, and the control room the channels themselves. Null ones are skipped.
    for (FUnknown* watched : { static_cast<FUnknown*>(m_coarse.get()), static_cast<FUnknown*>(m_phones.get()),
             static_cast<FUnknown*>(m_controlRoom.controlRoom()) }) {
        if (watched && identity == identityOf(watched)) {
            showAnew();
            return;
        }
    }
}

void JMU_LevelKnob::refresh()
{
    if (m_display)
        m_display->forgetSent();
    showAnew();
}

void JMU_LevelKnob::showAnew()
{
    bindLevel();
    showRing();
    drawDisplay(true);
}

int32 JMU_LevelKnob::handleMessage(FMessage& message)
{
    if (message.isMessage("PanelBrightness")) {
        // The base gets the message before showRing reads brightness().
        KIV_REncoder::handleMessage(message);
        showRing();
        return 1;
    }
    if (message.isMessage("dBSPL")) {
        // The SPL setting affects only the text, so the ring is not sent again.
        drawDisplay(true);
        return 1;
    }
    return KIV_REncoder::handleMessage(message);
}

void JMU_LevelKnob::onIdle()
{
    if (!m_dirty)
        return;
    // The flag is cleared before drawing, so a level change that comes in meanwhile sets it again
    // and is drawn on the next pass.
    m_dirty = false;
    showRing();
    drawDisplay(true);
}

} // namespace JMU
