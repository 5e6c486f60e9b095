/*
 * Builds and holds the value objects for each unit and for the settings, and answers lookups on
 * them. Units come and go with addUnit and removeAllUnits, which register and unregister the owner
 * with the update handler so that changes reach it. The settings values and the input entries come
 * from createSettingsValues, which has to run before names or assignments are used. The driver
 * checks ask the host afresh on each call.
 */
#include "headamp/PRAM_DataManager.h"

#include "headamp/HostValues.h"

#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostAudioDevice.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"

#include <span>
#include <string_view>
#include <vector>

using namespace Quillmark;

namespace PRAM {

namespace {

// The unit-wide parameters and those of each channel, in the order a unit makes them.
enum ParamKind { kInteger,
    kSwitch,
    kText };

// maximum and initial count for kInteger only; switches and texts are made without them.
struct ParamRecord {
    int32 id;
    ParamKind kind;
    int32 maximum;
    int32 initial;
};

constexpr ParamRecord kUnitParams[] = {
    { 10100, kInteger, 3, 0 },
    { 10101, kText, 0, 0 },
    { 10200, kInteger, 5, 0 },
    { 10600, kSwitch, 1, 0 },
    { 10800, kSwitch, 1, 0 },
    { 10900, kInteger, 7, 5 },
    { 11000, kSwitch, 1, 0 },
};

// Each channel's parameter is its base plus the channel.
constexpr ParamRecord kChannelParams[] = {
    { kParamGain, kInteger, 72, 72 },
    { kParamPhantomPower, kSwitch, 1, 0 },
    { kParamHighPassOn, kSwitch, 1, 0 },
    { 10601, kInteger, 127, 0 },
    { kParamTrim, kInteger, 30, 15 },
    { kParamHighPassFrequency, kInteger, 59, 24 },
};

constexpr const char16_t* kDanteSoundCardDrivers[] = {
    u"Dante Virtual Sound Card--ZEVO",
    u"Dante Virtual Sound Card--ZEVO (x64)",
    u"Dante Virtual Soundcard",
    u"Dante Virtual Soundcard (x64)",
};
constexpr const char16_t* kNcxdDriver = u"Ulmero NCX-D";

// Reads a value's text in two calls, the first with no buffer to learn the length. The vector has
// one more element than that, for the terminating zero, and the size passed in counts it.
String textOf(IValue* value)
{
    if (!value)
        return String();
    int32 length = 0;
    value->getTextBuffer(nullptr, &length);
    std::vector<char16> text(static_cast<std::size_t>(length) + 1, 0);
    int32 size = length + 1;
    value->getTextBuffer(text.data(), &size);
    return String(text.data());
}

String entryOf(TArray<String>& list, int32 index)
{
    if (index < 0 || index >= list.count())
        return String();
    return list.at(index);
}

} // namespace

PRAM_DataManager::PRAM_DataManager(IHostServiceDirectory* hostContext, IDependent* owner)
    : hostContext(hostContext)
    , owner(owner)
    , updateHandler(lookupHostService<IUpdateHandler>(hostContext))
{
}

PRAM_DataManager::~PRAM_DataManager()
{
    // Unregisters the owner, which would otherwise stay a dependent of values that live on
    // elsewhere.
    removeAllUnits();
}

OPtr<IValue> PRAM_DataManager::makeInteger(int32 maximum, int32 initial) const
{
    return makeHostInteger(hostContext, maximum, initial);
}

OPtr<IValue> PRAM_DataManager::makeSwitch() const
{
    return makeHostSwitch(hostContext);
}

OPtr<IValue> PRAM_DataManager::makeText() const
{
    return makeHostText(hostContext);
}

void PRAM_DataManager::createSettingsValues()
{
    // setUnitInput changes existing entries only, so all 24 are made here; an entry already there
    // keeps its assignment.
    for (int32 unit = 1; unit <= kAssignableUnits; ++unit) {
        if (!unitInputs.contains(unit))
            unitInputs.add(unit, kNoInput);
    }
    portNameValue = makeText();
    dvsNameValue = makeText();
    ncxdNameValue = makeText();
    inputAssignmentSignal = makeSwitch();
    if (inputAssignmentSignal)
        inputAssignmentSignal->setValueNotify(0, true);
    danteListSignal = makeSwitch();
    if (danteListSignal)
        danteListSignal->setValueNotify(0, true);
}

void PRAM_DataManager::addUnit(uint8 unit)
{
    // Searches are repeated, so one unit can answer several times; later answers must not reset
    // its values.
    if (unitParams.contains(unit))
        return;
    auto params = std::make_shared<UnitParams>();
    auto add = [&](const ParamRecord& record, int32 id) {
        // Without the handler the unit is still added, with an empty dictionary.
        if (!updateHandler)
            return;
        OPtr<IValue> value = record.kind == kInteger ? makeInteger(record.maximum, record.initial)
            : record.kind == kSwitch                 ? makeSwitch()
                                                     : makeText();
        if (!value)
            return;
        params->add(id, value);
        updateHandler->addDependent(value.get(), owner);
    };
    for (const ParamRecord& record : kUnitParams)
        add(record, record.id);
    // Six records for eight channels give 48 values, with the seven unit-wide ones 55. The base
    // 10601, for example, covers the ids 10601 to 10608.
    for (int32 channel = 0; channel < kChannels; ++channel) {
        for (const ParamRecord& record : kChannelParams)
            add(record, record.id + channel);
    }
    unitParams.add(unit, params);
}

void PRAM_DataManager::removeAllUnits()
{
    // The owner is unregistered from each value before the dictionary drops it. The dictionary is
    // emptied too, because a shared pointer held elsewhere could keep it alive.
    for (int32 u = 0; u < unitParams.count(); ++u) {
        UnitParams& params = *unitParams.at(u).value;
        for (int32 p = 0; updateHandler && p < params.count(); ++p)
            updateHandler->removeDependent(params.at(p).value.get(), owner);
        params.removeAll();
    }
    unitParams.removeAll();
}

String PRAM_DataManager::getPortName() const
{
    return textOf(portNameValue.get());
}

String PRAM_DataManager::getDvsName() const
{
    return textOf(dvsNameValue.get());
}

String PRAM_DataManager::getNcxdName() const
{
    return textOf(ncxdNameValue.get());
}

String PRAM_DataManager::getPortListEntry(int32 index)
{
    return entryOf(portList, index);
}

String PRAM_DataManager::getDvsListEntry(int32 index)
{
    return entryOf(dvsList, index);
}

String PRAM_DataManager::getNcxdListEntry(int32 index)
{
    return entryOf(ncxdList, index);
}

bool PRAM_DataManager::driverIsOneOf(std::span<const char16_t* const> names) const
{
    OPtr<IHostAudioDevice> device = lookupHostService<IHostAudioDevice>(hostContext);
    const char16* driver = device ? device->getDeviceName() : nullptr;
    if (!driver || !*driver)
        return false;
    for (const char16_t* name : names) {
        // The whole name has to match, so the x64 variants need entries of their own.
        if (std::u16string_view(driver) == name)
            return true;
    }
    return false;
}

bool PRAM_DataManager::isDanteSoundCard() const
{
    return driverIsOneOf(kDanteSoundCardDrivers);
}

bool PRAM_DataManager::isNCXDCard() const
{
    return driverIsOneOf(std::span(&kNcxdDriver, 1));
}

uint8 PRAM_DataManager::getUnitForInput(int32 inputChannel)
{
    // Only the start of a block matches: with unit 2 set to 8, input 8 leads to unit 2 and input 9
    // does not. The first entry found decides, and 0 stands for no unit.
    for (int32 i = 0; i < unitInputs.count(); ++i) {
        const auto& entry = unitInputs.at(i);
        if (entry.value != inputChannel)
            continue;
        auto unit = static_cast<uint8>(entry.key);
        return unitParams.contains(unit) ? unit : 0;
    }
    return 0;
}

void PRAM_DataManager::setUnitInput(int32 unit, int32 inputChannel)
{
    if (unitInputs.contains(unit))
        unitInputs.lookup(unit).value = inputChannel;
}

} // namespace PRAM
