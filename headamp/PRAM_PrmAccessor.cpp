/*
 * Looks up head-amp values for other modules and owns none of the values it answers. Serial units
 * are found through the data manager's maps, stage boxes through the device finder's published
 * clients. Both pointers are filled in from outside and may be null, so each path tests its
 * pointer before use and then answers null, 0, false or an empty list. The Voa and QVM operations
 * are thin wrappers that pass a family number to four shared helpers, which read that family's
 * kind table.
 */
#include "headamp/PRAM_PrmAccessor.h"

#include "headamp/PRAM_DataManager.h"
#include "headamp/ScpDeviceFinder.h"
#include "headamp/scp/IPRAM_SCPClient.h"

#include "base/core/templates/TContainer.h"
#include "base/runtime/valueobjects/IValue.h"

#include <span>

using namespace Quillmark;

namespace PRAM {

namespace {

constexpr int32 kLastUnitId = 255;

constexpr int32 kVoaFamily = 0;
constexpr int32 kQvmFamily = 1;
// A kind number is the family's first kind plus the index in its table, so head-amp gain is 20004
// in the first family but 30003 in the second.
constexpr int32 kVoaFirstKind = 20000;
constexpr int32 kQvmFirstKind = 30000;

// One parameter of the stage boxes: its client operation for a channel and its test for a
// value, in kind order.
struct ScpKind {
    IValue* (IPRAM_SCPClient::*value)(int32 channel);
    bool (IPRAM_SCPClient::*test)(IValue* value);
};

// The position in the table is the public kind number. Inserting or reordering entries renumbers
// the kinds that other modules pass in and get back.
constexpr ScpKind kVoaKinds[] = {
    { &IPRAM_SCPClient::get48VOnValue, &IPRAM_SCPClient::is48VOnValue },
    { &IPRAM_SCPClient::getHPFOnValue, &IPRAM_SCPClient::isHPFOnValue },
    { &IPRAM_SCPClient::getGainCompOnValue, &IPRAM_SCPClient::isGainCompOnValue },
    { &IPRAM_SCPClient::getHPFFreqValue, &IPRAM_SCPClient::isHPFFreqValue },
    { &IPRAM_SCPClient::getHAGainValue, &IPRAM_SCPClient::isHAGainValue },
    { &IPRAM_SCPClient::getCompGainValue, &IPRAM_SCPClient::isCompGainValue },
};

// The second family has no high-pass frequency.
constexpr ScpKind kQvmKinds[] = {
    { &IPRAM_SCPClient::get48VOnValue, &IPRAM_SCPClient::is48VOnValue },
    { &IPRAM_SCPClient::getHPFOnValue, &IPRAM_SCPClient::isHPFOnValue },
    { &IPRAM_SCPClient::getGainCompOnValue, &IPRAM_SCPClient::isGainCompOnValue },
    { &IPRAM_SCPClient::getHAGainValue, &IPRAM_SCPClient::isHAGainValue },
    { &IPRAM_SCPClient::getCompGainValue, &IPRAM_SCPClient::isCompGainValue },
};

std::span<const ScpKind> kindsOf(int32 family)
{
    return family == kVoaFamily ? std::span<const ScpKind>(kVoaKinds) : std::span<const ScpKind>(kQvmKinds);
}

int32 firstKindOf(int32 family)
{
    return family == kVoaFamily ? kVoaFirstKind : kQvmFirstKind;
}

} // namespace

FUnknown* PRAM_PrmAccessor::createInstance(void*)
{
    // The cast picks the same view that queryInterface answers for FUnknown, so both give the same
    // pointer for one object.
    return static_cast<IPlugDevice*>(new PRAM_PrmAccessor);
}

tresult PRAM_PrmAccessor::queryInterface(const FUID& iid, void** obj)
{
    if (iid == FUnknown::iid || iid == IPlugDevice::iid) {
        addRef();
        *obj = static_cast<IPlugDevice*>(this);
        return kResultOk;
    }
    if (iid == IPRAM_PrmAccessor::iid || iid == IPRAM_PrmAccessor2::iid || iid == IPRAM_PrmAccessor3::iid) {
        addRef();
        *obj = static_cast<IPRAM_PrmAccessor3*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

void PRAM_PrmAccessor::setChangeSignal(IValue* signal)
{
    m_changeSignal = signal;
}

void PRAM_PrmAccessor::toggleChangeSignal()
{
    // Only the change matters, not the number: 0 becomes 1 and anything else becomes 0, so each
    // call leaves a different value from the one before.
    if (m_changeSignal)
        m_changeSignal->setValueNotify(m_changeSignal->getValue() ? 0 : 1, true);
}

IValue* PRAM_PrmAccessor::getParamValue(int32 unit, int32 paramId)
{
    // The range is tested before the narrowing below; otherwise unit 256 would wrap to 0 and be
    // looked up as another id.
    if (!m_dataManager || unit < 0 || unit > kLastUnitId)
        return nullptr;
    auto id = static_cast<uint8>(unit);
    // The lookup's result is dereferenced at once, so an absent unit has to be turned away first.
    if (!m_dataManager->unitParams.contains(id))
        return nullptr;
    return m_dataManager->unitParams.lookup(id).value->lookup(paramId).value.get();
}

int32 PRAM_PrmAccessor::getUnitCount()
{
    return m_dataManager ? m_dataManager->unitParams.count() : 0;
}

void PRAM_PrmAccessor::setBlockUnit(int32 unit, int32 inputChannel)
{
    if (!m_dataManager)
        return;
    // Several units may have no input at the same time, so kNoInput has no single holder to free.
    if (inputChannel != PRAM_DataManager::kNoInput) {
        // The old holder is freed before the new unit is set, which keeps an input with one unit.
        // If unit 3 has input 8 and unit 5 is given it, unit 3 drops to kNoInput first; in the
        // reverse order the search could find unit 5 and clear it.
        if (uint8 holder = m_dataManager->getUnitForInput(inputChannel))
            m_dataManager->setUnitInput(holder, PRAM_DataManager::kNoInput);
    }
    // Unit 0 stands for no unit, so passing it only frees the input.
    if (unit != 0)
        m_dataManager->setUnitInput(unit, inputChannel);
}

uint8 PRAM_PrmAccessor::getBlockUnit(int32 inputChannel)
{
    return m_dataManager ? m_dataManager->getUnitForInput(inputChannel) : 0;
}

IValue* PRAM_PrmAccessor::getAssignmentSignal()
{
    return m_dataManager ? m_dataManager->inputAssignmentSignal.get() : nullptr;
}

bool PRAM_PrmAccessor::isVoaUnit(int32 receiveChannel)
{
    return clientOf(receiveChannel, kVoaFamily) != nullptr;
}

IValue* PRAM_PrmAccessor::getVoaParamValue(int32 receiveChannel, int32 kind)
{
    return valueOf(receiveChannel, kVoaFamily, kind);
}

int32 PRAM_PrmAccessor::getVoaParamKind(IValue* value)
{
    return kindOf(value, kVoaFamily);
}

void PRAM_PrmAccessor::enumVoaParams(TContainer<IValue*>* list)
{
    enumerate(list, kVoaFamily);
}

bool PRAM_PrmAccessor::isQVMUnit(int32 receiveChannel)
{
    return clientOf(receiveChannel, kQvmFamily) != nullptr;
}

IValue* PRAM_PrmAccessor::getQVMParamValue(int32 receiveChannel, int32 kind)
{
    return valueOf(receiveChannel, kQvmFamily, kind);
}

int32 PRAM_PrmAccessor::getQVMParamKind(IValue* value)
{
    return kindOf(value, kQvmFamily);
}

void PRAM_PrmAccessor::enumQVMParams(TContainer<IValue*>* list)
{
    enumerate(list, kQvmFamily);
}

// The published client of the family that feeds the receive channel, or null.
IPRAM_SCPClient* PRAM_PrmAccessor::clientOf(int32 receiveChannel, int32 family)
{
    if (!m_deviceFinder)
        return nullptr;
    IPRAM_SCPClient* client = m_deviceFinder->findClientByPort(receiveChannel);
    // A client of the other family counts as no client, so a receive channel is never both a Voa
    // and a QVM unit.
    return client && client->getFamily() == family ? client : nullptr;
}

IValue* PRAM_PrmAccessor::valueOf(int32 receiveChannel, int32 family, int32 kind)
{
    IPRAM_SCPClient* client = clientOf(receiveChannel, family);
    const std::span<const ScpKind> kinds = kindsOf(family);
    const int32 index = kind - firstKindOf(family);
    // A kind of the other family falls outside the table: 20003 asked of the second family gives
    // index -10000, and 30005 gives 5, one past its last entry.
    if (!client || index < 0 || index >= static_cast<int32>(kinds.size()))
        return nullptr;
    // A client found above implies a finder, so it needs no second test here. The finder
    // translates the receive channel into the unit's own channel, which is what the client
    // expects.
    return (client->*kinds[static_cast<std::size_t>(index)].value)(m_deviceFinder->getPortChannel(receiveChannel));
}

// The published list is a snapshot taken under the finder's lock.
int32 PRAM_PrmAccessor::kindOf(IValue* value, int32 family)
{
    // 0 lies below both families' first kinds, so callers can read it as "not one of these
    // values".
    if (!m_deviceFinder || !value)
        return 0;
    const std::span<const ScpKind> kinds = kindsOf(family);
    for (IPRAM_SCPClient* client : m_deviceFinder->getClients()) {
        if (client->getFamily() != family)
            continue;
        for (std::size_t index = 0; index < kinds.size(); ++index) {
            // This reverses valueOf: a match at index 2 of the first family answers 20002. The
            // result tells the kind only, not the channel or the client.
            if ((client->*kinds[index].test)(value))
                return firstKindOf(family) + static_cast<int32>(index);
        }
    }
    return 0;
}

void PRAM_PrmAccessor::enumerate(TContainer<IValue*>* list, int32 family)
{
    if (!list)
        return;
    // Emptied before the finder is tested, so that without a finder the caller gets an empty list
    // and not its old entries.
    list->removeAll();
    if (!m_deviceFinder)
        return;
    for (IPRAM_SCPClient* client : m_deviceFinder->getClients()) {
        if (client->getFamily() != family)
            continue;
        // These are the unit's own channels counted from 0, so no receive channel is translated
        // here.
        for (int32 channel = 0; channel < client->getChannelCount(); ++channel) {
            for (const ScpKind& kind : kindsOf(family)) {
                // A null value is skipped, so a position in the list doesn't reveal channel or
                // kind; kindOf recovers the kind.
                if (IValue* value = (client->*kind.value)(channel))
                    list->add(value);
            }
        }
    }
}

} // namespace PRAM
