/*
 * Finds the preamps behind the inputs of one mixer channel and lets their values be read, kept
 * equal and shown as text. setChannel stores the channel; update must follow, as it reads the
 * input routing and picks one source: a serial unit, else family-0 inputs, else family-1 inputs.
 * That source decides which list of inputs counts, how a parameter is addressed and how its text
 * looks. The other methods rely on the stored choice, so a new channel, routing or driver takes
 * effect only with the next update.
 */
#include "extension/device/KIV_HeadAmpRemoteCtrl.h"

#include "base/core/runtime/Assert.h"
#include "base/modules/headamp/IPRAM_PrmAccessor3.h"
#include "base/modules/headamp/PRAM_ParamId.h"
#include "base/modules/host/IHostAudioDevice.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostPortList.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IRoutingList.h"
#include "base/runtime/valueobjects/IValue.h"
#include "extension/device/KIV_PRAMAccessorManager.h"

#include <array>
#include <iterator>
#include <string>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace KIV {

namespace {

// The parameter each source uses for a type, by type: serial base, family-0 kind, family-1
// kind; 0 where the source offers none.
struct HeadAmpParameterRow {
    // A base to which the input's channel number within its unit is added; the two kinds below are
    // passed on as they are, next to an input index.
    int32 serial;
    int32 voa;
    int32 qvm;
};
// The row number is the type that getParameter takes, so the order of the rows must stay. Type 1,
// for example, is trim: a serial unit has a parameter for it, and both other sources give 0.
constexpr HeadAmpParameterRow kHeadAmpParameters[] = {
    { PRAM::kParamGain, PRAM::kVoaGain, PRAM::kQvmGain },
    { PRAM::kParamTrim, 0, 0 },
    { PRAM::kParamPhantomPower, PRAM::kVoaPhantomPower, PRAM::kQvmPhantomPower },
    { PRAM::kParamHighPassOn, PRAM::kVoaHighPassOn, PRAM::kQvmHighPassOn },
    { PRAM::kParamHighPassFrequency, PRAM::kVoaHighPassFrequency, 0 },
    { 0, PRAM::kVoaGainCompensationOn, PRAM::kQvmGainCompensationOn },
    { 0, PRAM::kVoaCompensationGain, PRAM::kQvmCompensationGain },
};

// The serial bases in type order, as parameterBase tries them.
constexpr int32 kHeadAmpSerialBases[] = { PRAM::kParamGain, PRAM::kParamTrim, PRAM::kParamPhantomPower,
    PRAM::kParamHighPassOn, PRAM::kParamHighPassFrequency };

// The drivers of the network-audio sound cards, by their exact names.
constexpr const char8* kHeadAmpDanteDrivers[] = { "Dante Virtual Sound Card--ZEVO",
    "Dante Virtual Sound Card--ZEVO (x64)", "Dante Virtual Soundcard", "Dante Virtual Soundcard (x64)",
    "Ulmero NCX-D" };

// The high-pass frequencies in Hz by index, the R40 series from 20 to 600.
constexpr std::array<double, 60> kHeadAmpHighPassFrequencies = { 20, 21.2, 22.4, 23.6, 25, 26.5, 28, 30, 31.5,
    33.5, 35.5, 37.5, 40, 42.5, 45, 47.5, 50, 53, 56, 60, 63, 67, 71, 75, 80, 85, 90, 95, 100, 106, 112, 118, 125,
    132, 140, 150, 160, 170, 180, 190, 200, 212, 224, 236, 250, 265, 280, 300, 315, 335, 355, 375, 400, 425, 450, 475,
    500, 530, 560, 600 };

// The offsets that turn raw serial and family-0 gains into decibels.
constexpr int32 kSerialGainOffset = 62;
constexpr int32 kVoaGainOffset = 6;
// Serial trim: raw steps of 0.1 dB from -1.5 dB.
constexpr float kTrimStep = 0.1f;
// Subtracted after scaling, hence positive here although the range starts below zero.
constexpr float kTrimFloor = 1.5f;

// A null port counts as no audio input, so entries of the host's port list can be passed
// unchecked.
bool isAudioInput(IHostPort* port)
{
    return port && port->getDirection() == IHostPort::kInput && port->isKind(IHostPort::kAudioKind);
}

// The format has to match the type of value: %d needs an integer, %g and %.1f need a double.
String formatted(const char8* format, auto value)
{
    String text;
    text.printf(format, value);
    return text;
}

} // namespace

KIV_HeadAmpRemoteCtrl::KIV_HeadAmpRemoteCtrl(FUnknown* hostContext)
    : m_hostContext(hostContext)
{
}

KIV_HeadAmpRemoteCtrl::~KIV_HeadAmpRemoteCtrl() = default;

// The routing and source found for the former channel stay in force until update runs.
void KIV_HeadAmpRemoteCtrl::setChannel(IMixerObject* channel)
{
    m_channel = channel;
}

// Null when there is no manager or no accessor and, with ready set, also when the accessor is not
// ready yet. Calls for the serial source ask for readiness; those for stage boxes do not.
OPtr<PRAM::IPRAM_PrmAccessor> KIV_HeadAmpRemoteCtrl::accessor(bool ready)
{
    KIV_PRAMAccessorManager* manager = KIV_PRAMAccessorManager::getInstance();
    if (!manager)
        return nullptr;
    OPtr<PRAM::IPRAM_PrmAccessor> found = manager->getAccessor();
    if (found && ready && !found->isReady())
        return nullptr;
    return found;
}

// The steps build on each other: the searches read m_inputs, and collectSerialChannels needs
// m_serialUnit. The first source that yields inputs wins, and the lists of the sources after it
// keep their former content. Code must therefore go by m_source, not by whether a list is filled.
void KIV_HeadAmpRemoteCtrl::update()
{
    readInputs();
    const bool dante = isDanteDriver();
    m_serialUnit = findSerialUnit(dante);
    collectSerialChannels();
    if (!m_serialChannels.empty()) {
        m_source = kSerialSource;
        return;
    }
    m_voaInputs = collectStageBoxInputs(dante, kVoaSource);
    if (!m_voaInputs.empty()) {
        m_source = kVoaSource;
        return;
    }
    m_qvmInputs = collectStageBoxInputs(dante, kQvmSource);
    m_source = m_qvmInputs.empty() ? kNoSource : kQvmSource;
}

void KIV_HeadAmpRemoteCtrl::readInputs()
{
    // Cleared first, so a channel without inputs or a failed query does not leave the former
    // routing in place.
    m_inputs = nullptr;
    OPtr<IChannelInputRouting> routing = adoptRef(queryInterfaceOf<IChannelInputRouting>(m_channel.get()));
    if (!routing || routing->countInputs() <= 0)
        return;
    OPtr<IRoutingList> list = queryHostService<IRoutingList>(m_hostContext);
    if (list && routing->getInputRouting(list.get()) == kResultOk)
        m_inputs = std::move(list);
}

// Null entries are kept on purpose: audioPortIndex answers -1 for them, and the channel then ends
// up without a source.
std::vector<IHostPort*> KIV_HeadAmpRemoteCtrl::inputPorts() const
{
    std::vector<IHostPort*> ports;
    if (!m_inputs)
        return ports;
    const int32 count = m_inputs->countEntries();
    for (int32 index = 0; index < count; ++index)
        ports.push_back(m_inputs->getPort(index));
    return ports;
}

// The unit of the block of eight that holds every input; 0 when the inputs are not all
// audio inputs of one block.
uint8 KIV_HeadAmpRemoteCtrl::findSerialUnit(bool dante)
{
    if (!dante || !m_inputs)
        return 0;
    const std::vector<IHostPort*> ports = inputPorts();
    int32 block = -1;
    for (IHostPort* port : ports) {
        const int32 index = audioPortIndex(port);
        // The first input sets the block and the others must match it. With blocks of eight,
        // indices 8 and 13 both lie in block 1, while 7 and 8 lie in blocks 0 and 1 and so give no
        // serial unit.
        if (index < 0 || (block >= 0 && index / PRAM::kSerialChannelCount != block))
            return 0;
        block = index / PRAM::kSerialChannelCount;
    }
    OPtr<PRAM::IPRAM_PrmAccessor> ready = accessor(true);
    // The block is still -1 here when the routing list had no entries.
    if (block < 0 || !ready)
        return 0;
    // The unit is asked for by the first audio index of its block, so block 1 asks with index 8.
    return ready->getBlockUnit(block * PRAM::kSerialChannelCount);
}

void KIV_HeadAmpRemoteCtrl::collectSerialChannels()
{
    m_serialChannels.clear();
    if (!m_inputs || m_serialUnit == 0)
        return;
    for (IHostPort* port : inputPorts()) {
        // Only the place within the block is kept, as m_serialUnit already stands for the block:
        // audio index 13 becomes channel 5.
        const int32 index = audioPortIndex(port);
        if (index >= 0)
            m_serialChannels.push_back(static_cast<uint8>(index % PRAM::kSerialChannelCount));
    }
}

std::vector<int32> KIV_HeadAmpRemoteCtrl::collectStageBoxInputs(bool dante, int32 family)
{
    std::vector<int32> inputs;
    // Only a network-audio channel with inputs has stage-box inputs: looking for the accessor
    // first would walk the host's classes for nothing.
    if (!dante || !m_inputs)
        return inputs;
    OPtr<PRAM::IPRAM_PrmAccessor> found = accessor(false);
    OPtr<PRAM::IPRAM_PrmAccessor2> voa = adoptRef(queryInterfaceOf<PRAM::IPRAM_PrmAccessor2>(found.get()));
    OPtr<PRAM::IPRAM_PrmAccessor3> qvm = adoptRef(queryInterfaceOf<PRAM::IPRAM_PrmAccessor3>(found.get()));
    for (IHostPort* port : inputPorts()) {
        const int32 index = audioPortIndex(port);
        const bool served = index >= 0
            && (family == kVoaSource ? voa && voa->isVoaUnit(index) : qvm && qvm->isQVMUnit(index));
        // One input outside the family discards those already found, since a channel works through
        // a single source. A channel that mixes both families therefore ends as kNoSource.
        if (!served)
            return {};
        inputs.push_back(index);
    }
    return inputs;
}

// Reads only the list of the chosen source. The 0 for no source makes the loops over the preamps
// do nothing.
size_t KIV_HeadAmpRemoteCtrl::preampCount() const
{
    switch (m_source) {
    case kSerialSource:
        return m_serialChannels.size();
    case kVoaSource:
        return m_voaInputs.size();
    case kQvmSource:
        return m_qvmInputs.size();
    default:
        return 0;
    }
}

// The place counts the channel's inputs from 0 in routing order and must be below preampCount().
// The answer can be null, for instance when the accessor lacks the family's interface, so callers
// check it.
IValue* KIV_HeadAmpRemoteCtrl::preampValue(PRAM::IPRAM_PrmAccessor& accessor, int32 parameter, size_t place)
{
    QM_ASSERT(place < preampCount(), "a preamp of the channel");
    // A serial value is found under base plus channel, so channel 5 is read at parameter + 5. The
    // stage-box calls further down take the input index first and the plain kind second.
    if (m_source == kSerialSource)
        return accessor.getParamValue(m_serialUnit, parameter + m_serialChannels[place]);
    if (m_source == kVoaSource) {
        OPtr<PRAM::IPRAM_PrmAccessor2> voa = adoptRef(queryInterfaceOf<PRAM::IPRAM_PrmAccessor2>(&accessor));
        return voa ? voa->getVoaParamValue(m_voaInputs[place], parameter) : nullptr;
    }
    OPtr<PRAM::IPRAM_PrmAccessor3> qvm = adoptRef(queryInterfaceOf<PRAM::IPRAM_PrmAccessor3>(&accessor));
    return qvm ? qvm->getQVMParamValue(m_qvmInputs[place], parameter) : nullptr;
}

// Works the other way round from preampValue: it asks the accessor which kind a value is. The
// answer is 0 for the serial source, for no source and when the family's interface is missing.
int32 KIV_HeadAmpRemoteCtrl::stageBoxKind(PRAM::IPRAM_PrmAccessor& accessor, IValue* value)
{
    if (m_source == kVoaSource) {
        OPtr<PRAM::IPRAM_PrmAccessor2> voa = adoptRef(queryInterfaceOf<PRAM::IPRAM_PrmAccessor2>(&accessor));
        return voa ? voa->getVoaParamKind(value) : 0;
    }
    if (m_source == kQvmSource) {
        OPtr<PRAM::IPRAM_PrmAccessor3> qvm = adoptRef(queryInterfaceOf<PRAM::IPRAM_PrmAccessor3>(&accessor));
        return qvm ? qvm->getQVMParamKind(value) : 0;
    }
    return 0;
}

// The result is in the form preampValue expects for the current source, and 0 means the value was
// not recognised.
int32 KIV_HeadAmpRemoteCtrl::parameterOf(PRAM::IPRAM_PrmAccessor& accessor, IValue* value)
{
    return m_source == kSerialSource ? parameterBase(value) : stageBoxKind(accessor, value);
}

// The first input's value stands for the whole channel; valuesAgree tells whether the other inputs
// match it.
IValue* KIV_HeadAmpRemoteCtrl::getParameter(int32 type)
{
    const int32 parameter = parameterId(type);
    OPtr<PRAM::IPRAM_PrmAccessor> found = accessor(m_source == kSerialSource);
    if (parameter == 0 || !found || preampCount() == 0)
        return nullptr;
    return preampValue(*found, parameter, 0);
}

// Copies the value to the same parameter of the channel's other preamps, so that one control can
// drive them together. The parameter is worked out from the value itself, and an unrecognised
// value changes nothing.
void KIV_HeadAmpRemoteCtrl::attach(IValue* value)
{
    OPtr<PRAM::IPRAM_PrmAccessor> found = accessor(m_source == kSerialSource);
    if (!value || !found)
        return;
    const int32 parameter = parameterOf(*found, value);
    if (parameter == 0)
        return;
    for (size_t place = 0; place < preampCount(); ++place) {
        IValue* other = preampValue(*found, parameter, place);
        // The value is told apart by address, so it is not set again to what it already holds.
        if (other && other != value)
            other->setValueNotify(value->getValue(), true);
    }
}

// Preamps without a value are passed over, and without preamps the answer is true. Compared with
// 30, the values 30, null and 30 give true, while a single 31 gives false.
bool KIV_HeadAmpRemoteCtrl::allEqual(PRAM::IPRAM_PrmAccessor& accessor, int32 parameter, int32 integer)
{
    for (size_t place = 0; place < preampCount(); ++place) {
        IValue* value = preampValue(accessor, parameter, place);
        if (value && value->getValue() != integer)
            return false;
    }
    return true;
}

// The first preamp sets the value the others are compared with; if it has none, the answer is
// true.
bool KIV_HeadAmpRemoteCtrl::allAgree(PRAM::IPRAM_PrmAccessor& accessor, int32 parameter)
{
    IValue* first = preampCount() == 0 ? nullptr : preampValue(accessor, parameter, 0);
    return !first || allEqual(accessor, parameter, first->getValue());
}

bool KIV_HeadAmpRemoteCtrl::valuesAgree(IValue* value)
{
    OPtr<PRAM::IPRAM_PrmAccessor> found = accessor(m_source == kSerialSource);
    // Without a source there is nothing to compare, and this answers false where allAgree alone
    // would answer true.
    if (!value || !found || m_source == kNoSource)
        return false;
    if (m_source != kSerialSource)
        return stageBoxValuesAgree(*found, value);
    const int32 base = parameterBase(value);
    if (base == 0 || !allAgree(*found, base))
        return false;
    // Equal frequencies are not enough: a filter switched on at one input and off at another makes
    // the answer false.
    return base != PRAM::kParamHighPassFrequency || allAgree(*found, PRAM::kParamHighPassOn);
}

// A compensation gain agrees at once when the compensation is off on every input; a
// family-0 high-pass frequency also needs the same high-pass switch everywhere.
bool KIV_HeadAmpRemoteCtrl::stageBoxValuesAgree(PRAM::IPRAM_PrmAccessor& accessor, IValue* value)
{
    const int32 kind = stageBoxKind(accessor, value);
    if (kind == 0)
        return false;
    const bool voa = m_source == kVoaSource;
    const int32 compensationGain = voa ? PRAM::kVoaCompensationGain : PRAM::kQvmCompensationGain;
    const int32 compensationOn = voa ? PRAM::kVoaGainCompensationOn : PRAM::kQvmGainCompensationOn;
    if (kind == compensationGain) {
        // Mixed switches give false, all off gives true whatever the gains are, and all on goes on
        // to compare the gains. When the first input offers no switch value, the gains are
        // compared straight away.
        if (IValue* firstOn = preampValue(accessor, compensationOn, 0)) {
            if (!allAgree(accessor, compensationOn))
                return false;
            if (firstOn->getValue() == 0)
                return true;
        }
    }
    // The value passed in is the measure here, so it need not be the one at the first input.
    if (!allEqual(accessor, kind, value->getValue()))
        return false;
    return !voa || kind != PRAM::kVoaHighPassFrequency || allAgree(accessor, PRAM::kVoaHighPassOn);
}

// A serial high-pass switch concerns a shown high-pass frequency, not a shown switch.
bool KIV_HeadAmpRemoteCtrl::isLinkedParameter(IValue* value, IValue* changed)
{
    OPtr<PRAM::IPRAM_PrmAccessor> found = accessor(m_source == kSerialSource);
    if (!value || !changed || !found)
        return false;
    if (m_source != kSerialSource) {
        const int32 kind = stageBoxKind(*found, value);
        // Two values are linked when they are of the same kind, on whichever inputs they sit. Kind
        // 0 is ruled out first, or two unrecognised values would count as linked.
        return kind != 0 && kind == stageBoxKind(*found, changed);
    }
    const int32 shown = parameterBase(value);
    const int32 base = parameterBase(changed);
    if (base == PRAM::kParamHighPassOn || base == PRAM::kParamHighPassFrequency)
        return shown == PRAM::kParamHighPassFrequency;
    // The check for 0 keeps an unrecognised changed value from matching an unrecognised shown one.
    return base != 0 && shown == base;
}

// The same raw number reads differently by source: 62 is "0 dB" on a serial unit, "56 dB" for
// family 0 and "+62 dB" for family 1, whose raw values are decibels already.
String KIV_HeadAmpRemoteCtrl::gainText(int32 raw) const
{
    switch (m_source) {
    case kSerialSource:
        return formatted("%d dB", raw - kSerialGainOffset);
    case kVoaSource:
        return formatted("%d dB", raw - kVoaGainOffset);
    case kQvmSource:
        return formatted("+%d dB", raw);
    default:
        return String();
    }
}

String KIV_HeadAmpRemoteCtrl::trimText(int32 raw) const
{
    if (m_source != kSerialSource)
        return String();
    // Raw 0 gives -1.5 dB and raw 30 gives 3.0 - 1.5 = 1.5 dB.
    const float decibels = static_cast<float>(raw) * kTrimStep - kTrimFloor;
    return formatted("%.01f dB", static_cast<double>(decibels));
}

String KIV_HeadAmpRemoteCtrl::hpfText(int32 index) const
{
    // Valid indices run from 0 to 59; an index outside them gives an empty text instead of a read
    // past the table.
    if (index < 0 || index >= static_cast<int32>(kHeadAmpHighPassFrequencies.size()))
        return String();
    const double hertz = kHeadAmpHighPassFrequencies[static_cast<size_t>(index)];
    // %g drops needless decimals, so index 0 reads "20 Hz" here and "20.0 Hz" for family 0, while
    // index 1 reads "21.2 Hz" for both.
    if (m_source == kSerialSource)
        return formatted("%g Hz", hertz);
    if (m_source == kVoaSource)
        return formatted("%.1f Hz", hertz);
    // Family 1 has no high-pass frequency parameter in the table above, so there is no text for it
    // either.
    return String();
}

// The index counts audio inputs only, in the order of the host's port list. In a list of an audio
// output, an audio input, a port of another kind and a second audio input, the last one has index
// 1. The answer is -1 for a null port, a missing list or a port that is not listed as an audio
// input.
int32 KIV_HeadAmpRemoteCtrl::audioPortIndex(IHostPort* port)
{
    OPtr<IHostPortList> ports = queryHostService<IHostPortList>(m_hostContext);
    if (!port || !ports)
        return -1;
    int32 audioIndex = 0;
    const int32 count = ports->countPorts();
    for (int32 index = 0; index < count; ++index) {
        IHostPort* listed = ports->getPort(index);
        if (!isAudioInput(listed))
            continue;
        if (listed == port)
            return audioIndex;
        ++audioIndex;
    }
    return -1;
}

bool KIV_HeadAmpRemoteCtrl::isDanteDriver()
{
    OPtr<IHostAudioDevice> device = queryHostService<IHostAudioDevice>(m_hostContext);
    const char16* current = device ? device->getDeviceName() : nullptr;
    if (!current)
        return false;
    for (const char8* name : kHeadAmpDanteDrivers) {
        // The names are plain ASCII, so widening them character by character gives the same text
        // in UTF-16. The whole name must match, including upper and lower case.
        const std::u16string wide(name, name + std::char_traits<char8>::length(name));
        if (wide == current)
            return true;
    }
    return false;
}

int32 KIV_HeadAmpRemoteCtrl::parameterId(int32 type) const
{
    // A type outside the table gives the same 0 as one the source does not offer, so callers need
    // a single check.
    if (type < 0 || type >= static_cast<int32>(std::size(kHeadAmpParameters)))
        return 0;
    const HeadAmpParameterRow& row = kHeadAmpParameters[type];
    switch (m_source) {
    case kSerialSource:
        return row.serial;
    case kVoaSource:
        return row.voa;
    case kQvmSource:
        return row.qvm;
    default:
        return 0;
    }
}

int32 KIV_HeadAmpRemoteCtrl::parameterBase(IValue* value)
{
    OPtr<PRAM::IPRAM_PrmAccessor> ready = accessor(true);
    // The test for the source also protects the search below: preampValue has to take its serial
    // path, and m_serialChannels counts only for that source.
    if (m_source != kSerialSource || !value || !ready)
        return 0;
    // The base is found by fetching the value of every base on every channel and comparing
    // addresses. With two channels that is up to ten fetches, and a value from another unit
    // matches none and gives 0.
    for (int32 base : kHeadAmpSerialBases) {
        for (size_t place = 0; place < m_serialChannels.size(); ++place) {
            if (preampValue(*ready, base, place) == value)
                return base;
        }
    }
    return 0;
}

} // namespace KIV
