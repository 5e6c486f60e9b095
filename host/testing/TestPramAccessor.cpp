/*
 * Builds head-amp parameter values in memory and serves them through the three accessor
 * interfaces. offer makes the object and lists it as a class; addSerialUnit and addStageBox then
 * fill the maps from the tables of ranges below, and the get, kind and enum calls look values up
 * there. The maps own the values, which are handed out as plain pointers with no reference added.
 * Filling the maps tells nobody: the caller raises one of the two signals afterwards.
 */
#include "host/testing/TestPramAccessor.h"

#include "host/modules/HostClassService.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/headamp/PRAM_ParamId.h"
#include "base/runtime/valueobjects/UIntValue.h"

using namespace Quillmark;

namespace hostsim {

namespace {

struct PramParameterRange {
    int32 id;
    int32 maximum;
};

// The serial parameters, each a base plus the channel, with their ranges from 0.
constexpr PramParameterRange kPramSerialParameters[] = { { PRAM::kParamGain, 72 }, { PRAM::kParamPhantomPower, 1 },
    { PRAM::kParamHighPassOn, 1 }, { PRAM::kParamTrim, 30 }, { PRAM::kParamHighPassFrequency, 59 } };
// The kinds of each family's stage-box channel, with their ranges from 0.
constexpr PramParameterRange kPramVoaKinds[] = { { PRAM::kVoaPhantomPower, 1 }, { PRAM::kVoaHighPassOn, 1 },
    { PRAM::kVoaGainCompensationOn, 1 }, { PRAM::kVoaHighPassFrequency, 59 }, { PRAM::kVoaGain, 72 },
    { PRAM::kVoaCompensationGain, 72 } };
// One kind fewer than the table above: there is no entry for the high-pass frequency.
constexpr PramParameterRange kPramQvmKinds[] = { { PRAM::kQvmPhantomPower, 1 }, { PRAM::kQvmHighPassOn, 1 },
    { PRAM::kQvmGainCompensationOn, 1 }, { PRAM::kQvmGain, 72 }, { PRAM::kQvmCompensationGain, 72 } };

OPtr<UValue> makePramValue(int32 maximum)
{
    return adoptRef(new UIntValue(0, maximum));
}

// Lookups hand out and compare the IValue side of a value, so both go through this one conversion.
IValue* pramValueFace(UValue* value)
{
    return value;
}

} // namespace

// The creator given to classes keeps its own pointer to the accessor, so the object stays alive
// after the caller lets its result go. updates is kept as a reference and must outlive the
// accessor, also while only the class list holds it.
OPtr<TestPramAccessor> TestPramAccessor::offer(HostClassService& classes, IUpdateHandler& updates)
{
    OPtr<TestPramAccessor> accessor = adoptRef(new TestPramAccessor(updates));
    ClassInfoWideRecord record {};
    PRAM::IPRAM_PrmAccessor::iid.toTUID(record.cid);
    const char8* name = PRAM::IPRAM_PrmAccessor::kClassName;
    for (int32 i = 0; name[i]; ++i)
        record.name[i] = static_cast<char16>(name[i]);
    IPtr<TestPramAccessor> offered(accessor.get());
    classes.offerClass(record, [offered] {
        // A new reference to the one object for each creation; take gives it up and Adopt passes
        // it to the result without counting it twice.
        IPtr<FUnknown> made(static_cast<PRAM::IPRAM_PrmAccessor3*>(offered.get()));
        return OPtr<FUnknown>(made.take(), Adopt);
    });
    return accessor;
}

TestPramAccessor::TestPramAccessor(IUpdateHandler& updates)
    : m_updates(updates)
    , m_changeSignal(makePramValue(1))
    , m_assignmentSignal(makePramValue(1))
{
}

TestPramAccessor::~TestPramAccessor() = default;

tresult TestPramAccessor::queryInterface(const FUID& iid, void** obj)
{
    if (iid == PRAM::IPRAM_PrmAccessor::iid || iid == PRAM::IPRAM_PrmAccessor2::iid
        || iid == PRAM::IPRAM_PrmAccessor3::iid) {
        addRef();
        *obj = static_cast<PRAM::IPRAM_PrmAccessor3*>(this);
        return kResultOk;
    }
    return FObject::queryInterface(iid, obj);
}

int32 TestPramAccessor::addSerialUnit()
{
    // Counted first, so ids start at 1 and 0 stays free as getBlockUnit's answer for no unit.
    ++m_unitCount;
    for (const PramParameterRange& parameter : kPramSerialParameters) {
        // The key joins the unit with the parameter's base plus the channel: gain on channel 3 of
        // unit 2 is { 2, kParamGain + 3 }.
        for (int32 channel = 0; channel < PRAM::kSerialChannelCount; ++channel)
            m_serialValues[{ m_unitCount, parameter.id + channel }] = makePramValue(parameter.maximum);
    }
    return m_unitCount;
}

void TestPramAccessor::addStageBox(int32 family, int32 firstChannel, int32 channelCount)
{
    // A family other than kVoaFamily counts as QVM. First channel 8 with a count of 4 fills 8 to
    // 11; a channel already there gets new values, and the lookups no longer find its old ones.
    StageBoxValues& values = family == kVoaFamily ? m_voaValues : m_qvmValues;
    for (int32 channel = firstChannel; channel < firstChannel + channelCount; ++channel) {
        if (family == kVoaFamily) {
            for (const PramParameterRange& kind : kPramVoaKinds)
                values[channel][kind.id] = makePramValue(kind.maximum);
        } else {
            for (const PramParameterRange& kind : kPramQvmKinds)
                values[channel][kind.id] = makePramValue(kind.maximum);
        }
    }
}

void TestPramAccessor::change(IValue* value, int32 newValue)
{
    if (!value)
        return;
    // setValueNotify reaches the target and triggerUpdates the dependents; with one of them left
    // out, that side would miss the change.
    value->setValueNotify(newValue, true);
    m_updates.triggerUpdates(value, UValue::kChanged);
}

void TestPramAccessor::toggle(UValue& signal)
{
    // Flips between 0 and 1, so that each signal is a real change of value.
    change(pramValueFace(&signal), signal.getValue() == 0 ? 1 : 0);
}

void TestPramAccessor::signalUnitSetChange()
{
    toggle(*m_changeSignal);
}

void TestPramAccessor::signalAssignmentChange()
{
    toggle(*m_assignmentSignal);
}

IValue* TestPramAccessor::getParamValue(int32 unit, int32 paramId)
{
    // find rather than operator[], so that asking for an unknown unit or id adds no entry.
    auto found = m_serialValues.find({ unit, paramId });
    return found == m_serialValues.end() ? nullptr : pramValueFace(found->second.get());
}

IValue* TestPramAccessor::getChangeSignal()
{
    return pramValueFace(m_changeSignal.get());
}

IValue* TestPramAccessor::getAssignmentSignal()
{
    return pramValueFace(m_assignmentSignal.get());
}

// Frees the block from the present unit that had it, then gives it to the unit.
void TestPramAccessor::setBlockUnit(int32 unit, int32 inputChannel)
{
    // -1 stands for no channel and many units may hold it, so it frees nobody. With units 1 and 2
    // present and unit 1 on channel 8, setBlockUnit(2, 8) leaves unit 1 at -1 and unit 2 at 8.
    if (inputChannel != -1) {
        for (auto& [assigned, channel] : m_assignment) {
            if (channel == inputChannel && assigned <= m_unitCount)
                channel = -1;
        }
    }
    // The unit need not be present yet, only within 1 to 24. For another unit nothing is stored,
    // though the channel has been freed by then.
    if (unit >= 1 && unit <= kAssignableUnits)
        m_assignment[unit] = inputChannel;
}

uint8 TestPramAccessor::getBlockUnit(int32 inputChannel)
{
    // The map runs by rising unit, so the lowest present unit wins; stored ids end at 24 and fit
    // the uint8.
    for (const auto& [unit, channel] : m_assignment) {
        if (channel == inputChannel && unit <= m_unitCount)
            return static_cast<uint8>(unit);
    }
    return 0;
}

IValue* TestPramAccessor::stageBoxValue(const StageBoxValues& family, int32 receiveChannel, int32 kind)
{
    auto channel = family.find(receiveChannel);
    if (channel == family.end())
        return nullptr;
    auto found = channel->second.find(kind);
    return found == channel->second.end() ? nullptr : pramValueFace(found->second.get());
}

int32 TestPramAccessor::stageBoxKind(const StageBoxValues& family, IValue* value)
{
    for (const auto& [channel, kinds] : family) {
        for (const auto& [kind, candidate] : kinds) {
            if (pramValueFace(candidate.get()) == value)
                return kind;
        }
    }
    return 0;
}

void TestPramAccessor::listStageBoxValues(const StageBoxValues& family, TContainer<IValue*>* list)
{
    if (!list)
        return;
    // Emptied even when the family has no channels; afterwards the list runs by channel, then by
    // kind.
    list->removeAll();
    for (const auto& [channel, kinds] : family) {
        for (const auto& [kind, value] : kinds)
            list->add(pramValueFace(value.get()));
    }
}

bool TestPramAccessor::isVoaUnit(int32 receiveChannel)
{
    return m_voaValues.count(receiveChannel) != 0;
}

IValue* TestPramAccessor::getVoaParamValue(int32 receiveChannel, int32 kind)
{
    return stageBoxValue(m_voaValues, receiveChannel, kind);
}

int32 TestPramAccessor::getVoaParamKind(IValue* value)
{
    return stageBoxKind(m_voaValues, value);
}

void TestPramAccessor::enumVoaParams(TContainer<IValue*>* list)
{
    listStageBoxValues(m_voaValues, list);
}

bool TestPramAccessor::isQVMUnit(int32 receiveChannel)
{
    return m_qvmValues.count(receiveChannel) != 0;
}

IValue* TestPramAccessor::getQVMParamValue(int32 receiveChannel, int32 kind)
{
    return stageBoxValue(m_qvmValues, receiveChannel, kind);
}

int32 TestPramAccessor::getQVMParamKind(IValue* value)
{
    return stageBoxKind(m_qvmValues, value);
}

void TestPramAccessor::enumQVMParams(TContainer<IValue*>* list)
{
    listStageBoxValues(m_qvmValues, list);
}

} // namespace hostsim
