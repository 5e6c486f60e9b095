/*
 * Keeps one strip's motor fader and one value in step, in both directions. rebind picks the value
 * from the flip mode, the strip map and the assigned channel, and runs again when a watched mode
 * or channel part changes. A movement goes through input, which demands a touch and, with the
 * motors off, that the fader has caught the value; the value is then written by the decibel or the
 * linear law. A change made elsewhere comes through update, which sends the motor after it unless
 * the fader is touched or the unit scrolls. The touch flag, set by the strip's touch sensor,
 * decides when edits begin and end. attach has to run before the rest works.
 */
#include "extension/faderunit/faders/JLU_Fader.h"

#include "extension/device/KIV_Device.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/settings/console/IKIV_FaderMotor.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/ValueStepping.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IGainConverter.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IPluginParameterMap.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/application/timers/UTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

// The decibel table, descending.
struct FaderTablePoint {
    double position;
    double decibels;
};
constexpr std::array<FaderTablePoint, 10> kFaderTable { { { 1023, 12.04 }, { 929, 6.02 }, { 816, 0.0 },
    { 702, -5.0 }, { 561, -10.0 }, { 420, -15.0 }, { 308, -20.0 }, { 167, -30.0 }, { 109, -40.0 },
    { 52, -50.0 } } };

// The straight line between the two rows of the decibel table whose from values enclose x
// (above the lower row's, up to the upper row's), read in the to column; none outside the
// table.
std::optional<double> faderTableLine(double x, double FaderTablePoint::*from, double FaderTablePoint::*to)
{
    // A segment excludes its lower end, so a value lying on a row belongs to one segment, and the
    // last row itself (52, -50 dB) yields none. Position 976 lies halfway between 929 and 1023 and
    // reads as 9.03 dB.
    for (size_t row = 0; row + 1 < kFaderTable.size(); ++row) {
        const FaderTablePoint& upper = kFaderTable[row];
        const FaderTablePoint& lower = kFaderTable[row + 1];
        if (lower.*from < x && x <= upper.*from)
            return (x - lower.*from) / (upper.*from - lower.*from) * (upper.*to - lower.*to) + lower.*to;
    }
    return std::nullopt;
}

// Positions inside this band set exact unity gain.
constexpr int32 kUnityLow = 813;
constexpr int32 kUnityHigh = 820;
// The lowest table position: the volume runs linearly at and below it.
constexpr int32 kLinearTopPosition = 52;
// The middle of the travel splits a switched parameter into off and on.
constexpr int32 kSwitchMiddle = 511;
// The mixer's scale number for which the scale flag is 0.
constexpr float kPlainFaderScale = 2.0f;
// Parameter kinds of a plug-in's map that the fader switches.
constexpr int32 kMappedSwitchKind = 7;
constexpr int32 kMappedSwitchKindAlt = 12;

constexpr const char8* kFaderMidiChannelType = "MidiChannel";
constexpr const char8* kFaderPairPannerType = "Plain Placer";
constexpr const char8* kFaderParameterMapId = "VORDA";
// The panner parameters that run front to rear, against the fader's travel.
constexpr std::array<const char8*, 6> kFaderInvertedPanNames { "Front-Rear Pan", "Front-Rear Pan (Left Joystick)",
    "Front-Rear Pan (Right Joystick)", "Y Pos. Right", "Y Pos. Left", "Pan front-rear" };

// The messages of the unit's groups that make the fader bind anew.
constexpr const char8* kFaderEditMessage = "EditMessage";
constexpr const char8* kFaderParameterMessage = "ChangeParameterMessage";
constexpr const char8* kFaderHeadAmpMessage = "UpdatePRAMParamMessage";
constexpr const char8* kFaderMotorMessage = "FaderMotor";
constexpr const char8* kFaderTimerMessage = "Timer";

// The unit's mode values that the fader watches, each as the shared and the unit's own copy;
// a change of any but scrolling binds the fader anew.
constexpr std::array<UnitValues::Role, 8> kFaderWatchedRoles { UnitValues::paneSection, UnitValues::paneSlot,
    UnitValues::flipMode, UnitValues::scrolling, UnitValues::modifierKeys, UnitValues::stripFlag1,
    UnitValues::stripFlag2, UnitValues::stripFlag3 };

// All three modifier keys held together (the absolute setting).
constexpr int32 kFaderAbsoluteKeys = 7;

bool faderNamesEqual(const char8* left, const char8* right)
{
    return left && right && std::strcmp(left, right) == 0;
}

// The object's FUnknown, which every reference to it answers alike; null for none.
OPtr<FUnknown> faderIdentityOf(FUnknown* object)
{
    return object ? adoptRef(queryInterfaceOf<FUnknown>(object)) : nullptr;
}

// Whether other names the object whose reference and identity (faderIdentityOf) are given.
bool faderIsObject(FUnknown* object, FUnknown* identity, FUnknown* other)
{
    if (!object || !other)
        return false;
    if (object == other)
        return true;
    // Two interfaces of one object may have different addresses, so the FUnknown pointers decide.
    // The query is made after the cheap pointer test has failed; a null on either side is no
    // match, not even with another null.
    return identity && identity == faderIdentityOf(other).get();
}

// Two references name the same object when their FUnknown queries agree.
bool faderSameObject(FUnknown* left, FUnknown* right)
{
    return left && faderIsObject(left, faderIdentityOf(left).get(), right);
}

// The integer part of x + 0.5 on the fader's travel; a result off the travel (or no number)
// is held at its end.
int32 faderRounded(double x)
{
    const double rounded = x + 0.5;
    // The negated comparison also catches a NaN, which a test for "<= 0" would let through to the
    // integer cast.
    if (!(rounded > 0))
        return 0;
    if (rounded >= double(JLU_Fader::kMaxPosition))
        return JLU_Fader::kMaxPosition;
    return int32(rounded);
}

double faderLinearTop(int32 scaleFlag)
{
    return scaleFlag ? JLU_Fader::kLinearTopScaled : JLU_Fader::kLinearTopPlain;
}

float faderDefaultOf(IValue& value)
{
    float fallback = 0;
    return value.getFloatDefault(&fallback) ? fallback : 0.0f;
}

} // namespace

// unitValues and stripMap are used later without a null test, so both have to be given and have to
// outlive the fader.
JLU_Fader::JLU_Fader(IHostServiceDirectory* hostContext, KIV_Device* device, uint8 strip, uint8 areaId,
    UnitValues* unitValues, StripMap* stripMap)
    : KIV_Fader(hostContext, device, areaId)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
    , m_unitValues(unitValues)
    , m_strip(strip)
    , m_stripMap(stripMap)
    , m_gainConverter(lookupHostService<IGainConverter>(hostContext))
{
    QM_ASSERT(strip < StripMap::kStripCount, "strip index out of range");
}

JLU_Fader::~JLU_Fader()
{
    // A null subject takes the fader off everything it watches, so the single values need no
    // unobserve here.
    if (m_updateHandler)
        m_updateHandler->removeDependent(nullptr, this);
    setFaderMotorReceiver(hostContext(), false, this);
    if (FMessenger* messenger = FMessenger::instance()) {
        for (UnitValues::Group group : { UnitValues::editGroup, UnitValues::parameterGroup, UnitValues::headAmpGroup })
            messenger->removeFromGroup(m_unitValues->group(group), this);
    }
    if (m_registered) {
        if (OPtr<IDeviceDependencyService> registry = lookupHostService<IDeviceDependencyService>(hostContext()))
            registry->removeDeviceDependent(this);
    }
    if (m_returnTimer)
        m_returnTimer->stop();
    // A fader that goes while touched leaves no value in its edit.
    setEdits(false);
    // With flip on the channel volume is not the bound value, yet assignChannel may have begun its
    // edit, so it is ended separately.
    if (m_channelVolume && m_channelVolume->isEditing())
        m_channelVolume->edit(false);
}

tresult JLU_Fader::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IDeviceDependent>(iid, this, obj))
        return kResultOk;
    return KIV_Fader::queryInterface(iid, obj);
}

// Watching and the unit's modes

void JLU_Fader::observe(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->addDependent(object, this);
}

void JLU_Fader::unobserve(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->removeDependent(object, this);
}

// Tells whether a change has to bind the fader anew. Scrolling is left out because update answers
// it without a rebind; the panner type, the effect types and the control room count as well, since
// they can change which value belongs to the strip.
bool JLU_Fader::isWatchedModeValue(FUnknown* object, FUnknown* identity) const
{
    bool found = false;
    const auto check = [&](FUnknown* value) { found = found || faderIsObject(object, identity, value); };
    for (UnitValues::Role role : kFaderWatchedRoles) {
        if (role == UnitValues::scrolling)
            continue;
        check(SharedValues::getInstance().value(role));
        check(m_unitValues->value(role));
    }
    check(m_pannerType.get());
    for (const IPtr<IValue>& effectType : m_effectTypes)
        check(effectType.get());
    check(m_controlRoom.get());
    return found;
}

IValue* JLU_Fader::modeValue(UnitValues::Role role) const
{
    return twinValue(*m_unitValues, m_stripMap->unitIndex, role);
}

// A missing value reads as 0, which for scrolling means "not scrolling", so the motor may then
// move.
int32 JLU_Fader::mode(UnitValues::Role role) const
{
    IValue* value = modeValue(role);
    return value ? value->getValue() : 0;
}

IValue* JLU_Fader::touchFlag() const
{
    return m_unitValues->stripFlag(UnitValues::faderTouched, m_strip);
}

bool JLU_Fader::isTouchFlagOn() const
{
    IValue* flag = touchFlag();
    return flag && flag->getValue() != 0;
}

IMixerObject* JLU_Fader::targetChannel() const
{
    if (mode(UnitValues::flipMode) == UnitValues::kFlipOff)
        return m_channel;
    if (IMixerObject* target = m_stripMap->openInsertList.get())
        return target;
    // editChannel gives null for strips 0 to 7 when channel B is set without channel A; the
    // strip's own channel steps in then.
    IMixerObject* edited = editChannel();
    return edited ? edited : m_channel;
}

// Does not look at the flip mode, unlike targetChannel, because the channel parts are watched with
// flip off too.
IMixerObject* JLU_Fader::editChannel() const
{
    if (m_stripMap->focusChannelB)
        return m_strip >= 8 ? m_stripMap->focusChannelB.get() : m_stripMap->focusChannelA.get();
    if (m_stripMap->focusChannelA)
        return m_stripMap->focusChannelA.get();
    return m_channel;
}

bool JLU_Fader::isMidiTarget() const
{
    IMixerObject* target = targetChannel();
    return target && faderNamesEqual(target->getTypeName(), kFaderMidiChannelType);
}

// An empty range is refused here because the position formulas divide by maximum minus minimum.
bool JLU_Fader::isUsable(IValue* value) const
{
    return value && value->getFloatMax() > value->getFloatMin();
}

// Laws

bool JLU_Fader::followsDecibelLaw() const
{
    // The strip's own volume follows the decibel law in whatever mode it is bound; for other
    // values the pane and the strip decide.
    return faderSameObject(m_boundValue.get(), m_channelVolume.get()) || decibelRule();
}

// Says from the pane's section, the flip row and the strip whether the bound value is a level. In
// the overview with channel B set and the lower row flipped, strip 10 is one (10 % 8 is 2) and
// strip 5 is not. With channel A alone, strips 0 to 7 are levels in the lower row, and strips 4 to
// 7 otherwise.
bool JLU_Fader::decibelRule() const
{
    const int32 flip = mode(UnitValues::flipMode);
    const int32 section = mode(UnitValues::paneSection);
    if (section == UnitValues::kSendsSection || section == UnitValues::kStudioSendsSection)
        return flip == UnitValues::kFlipLowerRow;
    if (section != UnitValues::kOverviewSection)
        return false;
    if (m_stripMap->focusChannelB)
        return flip == UnitValues::kFlipLowerRow && m_strip % 8 <= 3;
    if (!m_stripMap->focusChannelA)
        return false;
    return flip == UnitValues::kFlipLowerRow ? m_strip <= 7 : (m_strip >= 4 && m_strip <= 7);
}

bool JLU_Fader::switchRule() const
{
    IMixerObject* target = targetChannel();
    if (!target || !m_boundValue || m_absolute)
        return false;
    if (m_boundValue->getType() == IValue::kOnOff)
        return true;
    const int32 flip = mode(UnitValues::flipMode);
    const int32 upperHalf = m_strip >= 8 ? 1 : 0;
    // Upper row gives pages 0 and 1, lower row pages 2 and 3, the second of each for strips from 8
    // on: strip 9 with the lower row flipped looks on page 3.
    const int32 page
        = flip == UnitValues::kFlipUpperRow ? upperHalf : (flip == UnitValues::kFlipLowerRow ? 2 + upperHalf : 0);
    OPtr<IPluginParameterMap> map = lookupHostService<IPluginParameterMap>(hostContext());
    IMixerObject* inserts = findInsertsChild(target);
    for (int32 index = 0; map && inserts && index < inserts->countChildren(); ++index) {
        if (isMappedSwitchParameter(*map, inserts->getChild(index), page))
            return true;
    }
    return false;
}

bool JLU_Fader::isMappedSwitchParameter(IPluginParameterMap& map, IMixerObject* plugin, int32 page) const
{
    if (!plugin)
        return false;
    // The first parameter on the page that is the bound value settles the answer by its kind; a
    // page without it answers false, and switchRule goes on to the next insert.
    for (int32 index = 0; index < IPluginParameterMap::kParametersPerPage; ++index) {
        int32 kind = -1;
        IValue* parameter = map.getMappedParameter(plugin, kFaderParameterMapId, page, index, &kind);
        if (faderSameObject(parameter, m_boundValue.get()))
            return kind == kMappedSwitchKind || kind == kMappedSwitchKindAlt;
    }
    return false;
}

// Read afresh at each conversion, so a changed fader scale needs no rebind. False means that the
// mixer offers no scale; the callers then give position 0 or write nothing.
bool JLU_Fader::scaleFlag(int32& flag) const
{
    if (!m_faderScale)
        return false;
    flag = m_faderScale->getFloatValue() != kPlainFaderScale ? 1 : 0;
    return true;
}

int32 JLU_Fader::faderPositionFromDecibels(double decibels)
{
    if (decibels > kTopDecibels)
        return kMaxPosition;
    const std::optional<double> position
        = faderTableLine(decibels, &FaderTablePoint::decibels, &FaderTablePoint::position);
    // -7.5 dB lies halfway between the rows at 561 and 702, so 631.5 is rounded to 632. At -50 dB
    // and below the table has no line and the result is 0.
    return position ? int32(*position + 0.5) : 0;
}

double JLU_Fader::decibelsFromFaderPosition(int32 position)
{
    if (position > kMaxPosition)
        return kTopDecibels;
    // Positions of 52 and below have no line in the table and would read as 0 dB; setDecibelValue
    // has to treat them by its linear part before it asks here.
    return faderTableLine(position, &FaderTablePoint::position, &FaderTablePoint::decibels).value_or(0.0);
}

// Position 0 stands for "nothing to show": no value, a value with an empty range, or no target
// channel outside the absolute setting. The later steps rely on these checks and use the bound
// value without a test.
int32 JLU_Fader::positionOfValue(bool reset)
{
    if (!m_boundValue || !isUsable(m_boundValue.get()))
        return 0;
    if (!targetChannel() && !m_absolute)
        return 0;
    return followsDecibelLaw() ? decibelPosition(reset) : linearPosition(reset);
}

int32 JLU_Fader::decibelPosition(bool reset)
{
    IValue& value = *m_boundValue;
    // This scale counts from -1, not from the minimum: with a range of -1 to 127 the value 63
    // gives 64 / 128, the middle of the travel. setDecibelValue undoes it by subtracting 1.
    if (!m_absolute && isMidiTarget())
        return faderRounded((value.getFloatValue() + 1) / (value.getFloatMax() - value.getFloatMin()) * kMaxPosition);
    IGainConverter* converter = m_gainConverter.get();
    int32 scale = 0;
    if (!converter || !scaleFlag(scale))
        return 0;
    const double normalized = reset ? kResetNormalized : double(value.getNormalized());
    // A gain of 0.5 is about -6.02 dB and lands on position 673. A gain of 0 gives minus infinity,
    // fails the comparison below and so falls to the linear part.
    const double decibels = 20.0 * std::log10(converter->gainFromNormalized(normalized, scale));
    if (decibels > kLinearBelowDecibels)
        return faderPositionFromDecibels(decibels);
    return faderRounded(value.getFloatValue() / faderLinearTop(scale) * kLinearTopPosition);
}

int32 JLU_Fader::linearPosition(bool reset)
{
    IValue& value = *m_boundValue;
    const double plain = reset ? faderDefaultOf(value) : value.getFloatValue();
    const double minimum = value.getFloatMin();
    const double maximum = value.getFloatMax();
    if (isMidiTarget() && !m_absolute)
        return faderRounded((plain - minimum) / (maximum - minimum) * kMaxPosition);
    // The share below is taken of the maximum, with the minimum counted as 0, so a maximum of 0
    // would divide by zero even though the range is not empty.
    if (maximum == 0)
        return 0;
    const double share = plain / maximum;
    // An inverted value of 0.25 with maximum 1 stands at three quarters of the travel;
    // setLinearValue turns it round in the same way.
    return faderRounded((m_inverted ? 1 - share : share) * kMaxPosition);
}

void JLU_Fader::setFromPosition(int32 position)
{
    if (followsDecibelLaw())
        setDecibelValue(position);
    else
        setLinearValue(position);
}

void JLU_Fader::setDecibelValue(int32 position)
{
    IValue& value = *m_boundValue;
    const double travel = double(position) / kMaxPosition;
    if (!m_absolute && isMidiTarget()) {
        value.setFloatValue(float(travel * (value.getFloatMax() - value.getFloatMin()) - 1), true);
        return;
    }
    IGainConverter* converter = m_gainConverter.get();
    int32 scale = 0;
    if (!converter || !scaleFlag(scale))
        return;
    // Unity belongs to position 816, and the band around it gives exact unity instead of a near
    // miss: position 817 would otherwise read as about 0.05 dB. This test has to come before the
    // table.
    if (position >= kUnityLow && position <= kUnityHigh) {
        value.setNormalized(float(converter->unityGain(scale)), true);
        return;
    }
    // Mirrors the last line of decibelPosition: position 26 writes half of the linear top for the
    // current scale.
    if (position <= kLinearTopPosition) {
        value.setFloatValue(float(faderLinearTop(scale) * position / kLinearTopPosition), true);
        return;
    }
    // Position 929 is 6.02 dB, a gain of about 2. The converter turns that into a share, which is
    // scaled by the maximum, so the value is taken to start at 0.
    const double gain = std::pow(10.0, decibelsFromFaderPosition(position) / 20.0);
    value.setFloatValue(float(value.getFloatMax() * converter->normalizedFromGain(gain, scale)), true);
}

void JLU_Fader::setLinearValue(int32 position)
{
    IValue& value = *m_boundValue;
    const double travel = double(position) / kMaxPosition;
    // A switch knows two states: position 510 writes 0 and position 511 writes 1. The inversion
    // plays no part here.
    if (switchRule()) {
        value.setFloatValue(position < kSwitchMiddle ? 0.0f : 1.0f, true);
        return;
    }
    const double minimum = value.getFloatMin();
    const double maximum = value.getFloatMax();
    if (isMidiTarget() && !m_absolute) {
        value.setFloatValue(float(minimum + travel * (maximum - minimum)), true);
        return;
    }
    value.setFloatValue(float(maximum * (m_inverted ? 1 - travel : travel)), true);
}

// Setting up and binding

tresult JLU_Fader::attach()
{
    if (m_updateHandler) {
        for (UnitValues::Role role : kFaderWatchedRoles) {
            observe(SharedValues::getInstance().value(role));
            observe(m_unitValues->value(role));
        }
        observe(touchFlag());
        // Taken over without a notification, so that a fader attached during a touch treats the
        // coming release as a release.
        m_touched = isTouchFlagOn();
    }
    m_mixer = findHostMixerObject(hostContext(), "PLX Mixer");
    // Has to be found before rebind, which may at once ask for a position by the decibel law and
    // would get 0 without the scale.
    m_faderScale = m_mixer ? m_mixer->findValue("faderScale") : nullptr;
    rebind();
    readMotorSetting();
    setFaderMotorReceiver(hostContext(), true, this);
    if (FMessenger* messenger = FMessenger::instance()) {
        for (UnitValues::Group group : { UnitValues::editGroup, UnitValues::parameterGroup, UnitValues::headAmpGroup })
            messenger->addToGroup(m_unitValues->group(group), this);
    }
    // Made after the first rebind, which is why rebind tests the timer for null. It stays stopped
    // until the release of a pan pair starts it.
    m_returnTimer = adoptRef(new UTimer(this, 0, kReturnTimerMs));
    m_returnTimer->stop();
    m_controlRoom = findHostMixerObject(hostContext(), "PLX Control Room");
    observe(m_controlRoom.get());
    // The result is kept so that the destructor takes the fader out of the registry just when it
    // was entered.
    if (OPtr<IDeviceDependencyService> registry = lookupHostService<IDeviceDependencyService>(hostContext()))
        m_registered = registry->addDeviceDependent(this) == kResultOk;
    return kResultOk;
}

// The motors follow "FaderMotor" only while this host holds the management role (0);
// otherwise they stay off for this session, and the stored setting is left as it is.
void JLU_Fader::readMotorSetting()
{
    IControlDevice* owner = device();
    IUnitCommunication* communication = owner ? owner->communication() : nullptr;
    // A fader without a device skips this test and follows the setting alone.
    if (owner && (!communication || communication->hostRole() != 0)) {
        m_motorOn = false;
        return;
    }
    kiv_setup::IKIV_FaderMotor* setting = getFaderMotorSetup(hostContext());
    m_motorOn = setting && setting->getValue() != 0;
}

tresult JLU_Fader::assignChannel(IMixerObject* channel)
{
    // The old volume has to leave its edit before the pointer is dropped, as a later release would
    // reach the new volume instead.
    if (m_channelVolume) {
        unobserve(m_channelVolume.get());
        if (m_channelVolume->isEditing())
            m_channelVolume->edit(false);
    }
    m_channelVolume = nullptr;
    m_pickedUp = false;
    m_channel = channel;
    if (channel) {
        m_channelVolume = channel->findValue("volume");
        // A channel that arrives under a touched fader begins its edit here, because no new touch
        // change will come for it.
        if (m_channelVolume && isTouchFlagOn())
            m_channelVolume->edit(true);
    } else if (m_motorOn && mode(UnitValues::scrolling) == 0) {
        sendMotorPosition(0);
    }
    return rebind();
}

// Lets go of the present value, resets what was derived from it, binds by the current modes and
// then brings the motor in line. Without an update handler nothing is bound and the result is 1.
tresult JLU_Fader::rebind()
{
    if (!m_updateHandler)
        return 1;
    unobserve(m_boundValue.get());
    forgetChannelParts();
    m_inverted = false;
    m_stepOverrides = {};
    m_panPair = false;
    m_absolute = false;
    // These references keep the old values alive while the members are emptied, so that their
    // edits can still be ended after the new binding is known.
    const std::array<IPtr<IValue>, 3> held { m_boundValue, m_panValue1, m_panValue2 };
    m_boundValue = nullptr;
    m_panValue1 = nullptr;
    m_panValue2 = nullptr;
    if (m_returnTimer) {
        // A pending return is dropped with its pan start.
        m_returnTimer->stop();
        m_panSnapshot = false;
        m_panMoved = false;
    }
    watchEditChannel();
    if (mode(UnitValues::flipMode) == UnitValues::kFlipOff)
        m_boundValue = m_channelVolume;
    else
        bindFlipValue();
    // Runs after the binding so that a value that stays bound keeps its edit, and a rebind in the
    // middle of a touch does not cut the edit in two.
    endDroppedEdits(held);
    if (m_boundValue) {
        observe(m_boundValue.get());
        // Handled as if the value had just changed: the motor goes to it unless the fader is
        // touched or the unit scrolls. update knows it as the bound value and does not rebind for
        // it, so this cannot loop.
        update(m_boundValue.get(), UValue::kChanged);
    } else if (m_motorOn && mode(UnitValues::scrolling) == 0) {
        sendMotorPosition(0);
    }
    return kResultOk;
}

void JLU_Fader::forgetChannelParts()
{
    // Each part has to be unobserved before its pointer is emptied; afterwards there would be no
    // subject left to name.
    unobserve(m_pannerType.get());
    m_pannerType = nullptr;
    for (IPtr<IValue>& effectType : m_effectTypes) {
        unobserve(effectType.get());
        effectType = nullptr;
    }
}

// Watches the type values of the panner and the dynamics slots, whose change makes the fader bind
// anew. A part that is not found stays null, as forgetChannelParts left it.
void JLU_Fader::watchEditChannel()
{
    IMixerObject* channel = editChannel();
    if (IMixerObject* panner = findPannerChild(channel)) {
        m_pannerType = panner->findValue("pannerType");
        observe(m_pannerType.get());
    }
    for (size_t slot = 0; slot < kDynamicsSlots.size(); ++slot) {
        if (IMixerObject* effect = findChildByName(channel, kDynamicsSlots[slot])) {
            m_effectTypes[slot] = effect->findValue("effectType");
            observe(m_effectTypes[slot].get());
        }
    }
}

void JLU_Fader::bindFlipValue()
{
    const int32 flip = mode(UnitValues::flipMode);
    const auto& valueSet = flip == UnitValues::kFlipUpperRow ? m_stripMap->valueSet1 : m_stripMap->valueSet2;
    // Release: a fader made for a strip out of range binds nothing.
    m_boundValue = m_strip < StripMap::kStripCount ? valueSet[m_strip] : nullptr;
    // In the absolute setting the value is bound plainly: the return below leaves out inversion,
    // step overrides and the pan pair.
    m_absolute = mode(UnitValues::modifierKeys) == kFaderAbsoluteKeys;
    if (m_absolute || !m_boundValue)
        return;
    if (IMixerObject* panner = findPannerChild(editChannel())) {
        const char8* name = panner->getValueName(m_boundValue.get());
        for (const char8* inverted : kFaderInvertedPanNames)
            m_inverted = m_inverted || faderNamesEqual(name, inverted);
    }
    takeStepOverrides();
    takePanPair();
}

// An override makes applyInput set the value by position even with Shift held, where it would
// otherwise step. With channel A set, the lower row gives one to columns 0 to 2, that is strips 0
// to 2 and 8 to 10.
void JLU_Fader::takeStepOverrides()
{
    if (mode(UnitValues::paneSection) != UnitValues::kFilterSection)
        return;
    const int32 flip = mode(UnitValues::flipMode);
    if (!m_stripMap->focusChannelA) {
        if (mode(UnitValues::paneSlot) == 1 && (flip == UnitValues::kFlipUpperRow || flip == UnitValues::kFlipLowerRow))
            m_stepOverrides[size_t(flip - 1)] = true;
        return;
    }
    const int32 column = m_strip % 8;
    if (flip == UnitValues::kFlipLowerRow && column <= 2)
        m_stepOverrides[size_t(column)] = true;
}

// Finds the two further pan values that move along with the bound one. With channel A set, strips
// 2 and 10 qualify; without it the pane slot has to be 1. A panner whose "stereoPanType" is 2 gets
// no pair, while one without that value does.
void JLU_Fader::takePanPair()
{
    if (mode(UnitValues::paneSection) != UnitValues::kPanSection || mode(UnitValues::flipMode) != UnitValues::kFlipUpperRow)
        return;
    const bool withChannelA = m_stripMap->focusChannelA != nullptr;
    if (withChannelA ? (m_strip != 2 && m_strip != 10) : mode(UnitValues::paneSlot) != 1)
        return;
    IMixerObject* panner = findPannerChild(withChannelA ? targetChannel() : m_channel);
    if (!panner || !faderNamesEqual(panner->getTypeName(), kFaderPairPannerType))
        return;
    IValue* stereoType = panner->findValue("stereoPanType");
    if (stereoType && stereoType->getValue() == 2)
        return;
    m_panPair = true;
    m_panValue1 = panner->findValue("panX");
    m_panValue2 = panner->findValue("panX2");
}

// Input

void JLU_Fader::input(int32 value, uint8)
{
    if (isModal())
        return;
    const int32 position = std::clamp(value, 0, kMaxPosition);
    const bool touchOn = isTouchFlagOn();
    // Has to come before acceptsInput, which relies on the start side and the catch noted here.
    if (touchOn && !m_pickedUp)
        notePickUp(position);
    if (mode(UnitValues::scrolling) != 0 || !touchOn || !acceptsInput(position) || !isUsable(m_boundValue.get()))
        return;
    // A rebind during a touch binds values without starting their edits, so the next movement
    // makes up for it. A value that still is not in its edit afterwards is left unwritten.
    if (!m_boundValue->isEditing())
        setEdits(touchOn);
    if (!m_updateHandler || !m_boundValue->isEditing())
        return;
    // The change the input makes to the bound value is not told back to the fader (update
    // skips it), which spares taking the fader off the value's dependents and back each time.
    m_applyingInput = true;
    applyInput(position);
    m_applyingInput = false;
    // Read back from the value, not taken from the fader, since steps, switches and the unity band
    // can leave the value elsewhere. followBoundValue measures later changes from here.
    m_lastPosition = positionOfValue(false);
}

// The first input of a touch records where the fader started; a fader within reach of the
// value has caught it.
void JLU_Fader::notePickUp(int32 position)
{
    const int32 current = positionOfValue(false);
    // -1 is set by onTouchChange and marks a touch that has had no input yet. The start of the
    // touch then becomes the fader's real position, while stepping starts from the value's
    // position.
    if (m_lastPosition == -1) {
        m_lastPosition = position;
        m_firstPosition = position;
        m_stepPosition = current;
        m_startBelow = position <= current;
    }
    if (position >= current - kPickUpRange && position <= current + kPickUpRange)
        m_pickedUp = true;
}

// With the motors off a fader that has not caught the value moves it only once it reaches
// the value from the side it started on.
bool JLU_Fader::acceptsInput(int32 position)
{
    if (m_motorOn || m_pickedUp)
        return true;
    const int32 current = positionOfValue(false);
    // The test is one-sided on purpose of speed: with the value at 600 and a start at 200, a quick
    // jump to 700 skips the band around 600 and is still accepted.
    return m_startBelow ? position >= current - kPickUpRange : position <= current + kPickUpRange;
}

void JLU_Fader::applyInput(int32 position)
{
    const bool anyOverride = m_stepOverrides[0] || m_stepOverrides[1] || m_stepOverrides[2];
    if (!m_absolute && mode(UnitValues::modifierKeys) == UnitValues::kShiftAlone && !isMidiTarget() && !anyOverride)
        stepValue(position);
    else
        setFromPosition(position);
    // Comes after the write above, because the shift is worked out from the new bound value.
    if (m_panPair && m_panMoved)
        shiftPanValues();
}

void JLU_Fader::stepValue(int32 position)
{
    if (position == m_stepPosition)
        return;
    // The distance does not count, just the direction: a move from 500 to 540 is one step up, or
    // one step down for an inverted value.
    const bool up = (position - m_stepPosition > 0) != m_inverted;
    Quillmark::stepValue(m_boundValue.get(), up ? 1 : -1, false, false);
    m_stepPosition = position;
}

void JLU_Fader::shiftPanValues()
{
    // The shift is added to the starts noted at the touch, so repeated inputs do not add up. With
    // default 0.5 and bound value 0.6, starts of 0.3 and 0.7 become about 0.4 and 0.8 and keep
    // their distance.
    const float shift = m_boundValue->getFloatValue() - faderDefaultOf(*m_boundValue);
    if (m_panValue1)
        m_panValue1->setFloatValue(m_panStart1 + shift, true);
    if (m_panValue2)
        m_panValue2->setFloatValue(m_panStart2 + shift, true);
}

// A value let go while the fader is touched leaves its edit, which no release would end.
void JLU_Fader::endDroppedEdits(const std::array<IPtr<IValue>, 3>& held)
{
    for (const IPtr<IValue>& value : held) {
        if (!value || !value->isEditing())
            continue;
        if (value != m_boundValue && value != m_panValue1 && value != m_panValue2)
            value->edit(false);
    }
}

void JLU_Fader::setEdits(bool begin)
{
    for (IValue* value : { m_boundValue.get(), m_panValue1.get(), m_panValue2.get() }) {
        // Values already in the wanted state are skipped, so begin and end stay paired even if one
        // object stands behind two of the pointers.
        if (value && value->isEditing() != begin)
            value->edit(begin);
    }
}

// Changes

void JLU_Fader::update(FUnknown* changed, int32 message)
{
    if (message == UValue::kDestroyed) {
        // No rebind follows a destroyed value; the fader has none until a later change, message or
        // channel assignment binds it anew.
        forgetDestroyed(changed);
        return;
    }
    if (message != UValue::kChanged)
        return;
    const bool touchOn = isTouchFlagOn();
    // The changed object's identity is asked once for all the comparisons below. The strip's
    // touch flag is none of the mode values.
    const OPtr<FUnknown> identity = faderIdentityOf(changed);
    const bool isBound = faderIsObject(changed, identity.get(), m_boundValue.get());
    if (isBound && m_applyingInput)
        return;
    const bool isTouch = faderIsObject(changed, identity.get(), touchFlag());
    if (!isBound && !isTouch && isWatchedModeValue(changed, identity.get()))
        rebind();
    IValue* scrolling = modeValue(UnitValues::scrolling);
    if (isTouch || faderIsObject(changed, identity.get(), scrolling)) {
        // The end of scrolling runs the same step as a touch, since changes of the flag were
        // passed over while scrolling was 1.
        if (mode(UnitValues::scrolling) != 1)
            onTouchChange(touchOn);
    }
    if (isBound && !touchOn && mode(UnitValues::scrolling) == 0)
        followBoundValue();
    // Stored last, so that onRelease still sees the state before this change and can tell a real
    // release from the end of scrolling.
    m_touched = touchOn;
}

void JLU_Fader::forgetDestroyed(FUnknown* object)
{
    unobserve(object);
    if (faderSameObject(object, m_boundValue.get())) {
        m_boundValue = nullptr;
        m_channelVolume = nullptr;
    }
    if (faderSameObject(object, m_pannerType.get()))
        m_pannerType = nullptr;
    for (IPtr<IValue>& effectType : m_effectTypes) {
        if (faderSameObject(object, effectType.get()))
            effectType = nullptr;
    }
}

// An untouched fader's value changed elsewhere: the motor follows it; with the motors off a
// value that went out of reach must be caught again.
void JLU_Fader::followBoundValue()
{
    const int32 position = positionOfValue(false);
    if (m_motorOn)
        sendMotorPosition(position);
    else if (std::abs(position - m_lastPosition) > kPickUpRange)
        m_pickedUp = false;
}

void JLU_Fader::onTouchChange(bool touchOn)
{
    if (!isUsable(m_boundValue.get())) {
        if (m_motorOn)
            sendMotorPosition(0);
        return;
    }
    setEdits(touchOn);
    // Has to run before the lines below overwrite m_firstPosition, from which onRelease measures
    // how far the touch went.
    if (!touchOn && m_motorOn)
        onRelease();
    m_lastPosition = -1;
    m_firstPosition = positionOfValue(false);
    m_stepPosition = m_firstPosition;
    if (m_panPair)
        onPanTouch(touchOn);
}

// A touch takes the pan values' start once and holds the width; a release lets the return
// timer run.
void JLU_Fader::onPanTouch(bool touchOn)
{
    if (!m_returnTimer)
        return;
    if (!touchOn) {
        m_returnTimer->start();
        return;
    }
    // A second touch before the timer fires finds the pan values still shifted; taking them as new
    // starts would make the shift permanent and add the next one to it.
    if (!m_panSnapshot) {
        m_panStart1 = m_panValue1 ? m_panValue1->getFloatValue() : 0.0f;
        m_panStart2 = m_panValue2 ? m_panValue2->getFloatValue() : 0.0f;
        m_panSnapshot = true;
    }
    m_returnTimer->stop();
    m_panMoved = true;
}

// With Control held alone, a release far from where the touch began resets the value
// (the motor follows the reset); otherwise the motor goes to the value.
void JLU_Fader::onRelease()
{
    if (m_touched && mode(UnitValues::modifierKeys) == UnitValues::kControlAlone) {
        // The distance is measured from the value's position to the fader's first input of the
        // touch. After a shorter move with Control held nothing is reset and no position is sent.
        if (std::abs(positionOfValue(false) - m_firstPosition) > kResetDistance)
            m_boundValue->resetToDefault();
        return;
    }
    sendMotorPosition(targetChannel() || m_absolute ? positionOfValue(false) : 0);
}

void JLU_Fader::sendMotorPosition(int32 position)
{
    sendPosition(uint16(position));
}

int32 JLU_Fader::handleMessage(FMessage& message)
{
    if (message.isMessage(kFaderMotorMessage)) {
        readMotorSetting();
        // Switching the motors on brings the fader to the value at once; switching them off sends
        // nothing.
        if (m_motorOn)
            sendMotorPosition(positionOfValue(false));
        return 1;
    }
    if (message.isMessage(kFaderEditMessage) || message.isMessage(kFaderParameterMessage)
        || message.isMessage(kFaderHeadAmpMessage)) {
        rebind();
        return 1;
    }
    if (message.isMessage(kFaderTimerMessage)) {
        // A timer message for another timer is answered as handled too, but leaves the pan state
        // alone.
        if (message.getObject(kFaderTimerMessage) == m_returnTimer.get())
            onReturnTimer();
        return 1;
    }
    return KIV_Fader::handleMessage(message);
}

void JLU_Fader::onReturnTimer()
{
    // The bound value springs back to its default while the pair keeps its shifted values. With
    // the snapshot dropped, the next touch takes those as its starts, and stopping the timer makes
    // this happen once per release.
    if (m_boundValue)
        m_boundValue->setFloatValue(faderDefaultOf(*m_boundValue), true);
    m_returnTimer->stop();
    m_panSnapshot = false;
    m_panMoved = false;
}

void JLU_Fader::notify(FUnknown* object, int32 code)
{
    if (code != IDeviceDependent::kRemoved)
        return;
    // Compared before m_channel is cleared below, since targetChannel may answer with that very
    // channel.
    if (faderSameObject(object, targetChannel()))
        forgetChannelParts();
    if (faderSameObject(object, m_channel)) {
        unobserve(m_channelVolume.get());
        m_channel = nullptr;
        m_channelVolume = nullptr;
    }
}

} // namespace JLU
