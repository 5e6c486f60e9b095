#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"
#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"
#include "base/core/templates/TDictionary.h"
#include "base/modules/headamp/PRAM_ParamId.h"

#include <memory>
#include <span>

namespace Quillmark {
class IDependent;
class IHostServiceDirectory;
class IUpdateHandler;
class IValue;
} // namespace Quillmark

namespace PRAM {

// The head-amp module's shared data: one dictionary of value objects per serial head amp
// (unit) with every parameter of its eight channels, which block of eight host audio
// inputs each unit feeds, the settings values (serial port name, chosen Dante virtual
// sound card and NCX-D card) with the lists the setup window offers for them, and two
// change signals. Every value is a host value object made through the host context, so
// that other modules can watch the same objects; owner is made a dependent of each serial
// value. The manager owns the one store; the accessor, the settings file, the serial port
// and the setup window read and write its fields directly. Main thread only; no lock.
class PRAM_DataManager {
public:
    using UnitParams = Quillmark::TDictionary<Quillmark::int32, Quillmark::OPtr<Quillmark::IValue>>;

    static constexpr Quillmark::int32 kChannels = 8;
    // Units 1 to kAssignableUnits can be given a block of inputs.
    static constexpr Quillmark::int32 kAssignableUnits = 24;
    static constexpr Quillmark::int32 kNoInput = -1;
    static constexpr Quillmark::int32 kListGrowth = 10;

    // Neither is held; the update handler is taken from hostContext (without one no value
    // object is made).
    PRAM_DataManager(Quillmark::IHostServiceDirectory* hostContext, Quillmark::IDependent* owner);
    ~PRAM_DataManager();
    PRAM_DataManager(const PRAM_DataManager&) = delete;
    PRAM_DataManager& operator=(const PRAM_DataManager&) = delete;

    // Once, after construction: the 24 input entries (-1), the three text values and the
    // two change signals (set to 0 with notification).
    void createSettingsValues();
    // The 55 parameters of a new unit, each made dependent of owner; a unit that is there
    // already keeps its values.
    void addUnit(Quillmark::uint8 unit);
    // Every unit goes; owner stops depending on their values.
    void removeAllUnits();

    // The texts of the settings values; empty without the value.
    Quillmark::String getPortName() const;
    Quillmark::String getDvsName() const;
    Quillmark::String getNcxdName() const;
    // The list entry at index; empty outside the list.
    Quillmark::String getPortListEntry(Quillmark::int32 index);
    Quillmark::String getDvsListEntry(Quillmark::int32 index);
    Quillmark::String getNcxdListEntry(Quillmark::int32 index);

    // Whether the host's audio driver is a Dante virtual sound card, or the NCX-D card
    // (names compared with case); false without the host's audio device.
    bool isDanteSoundCard() const;
    bool isNCXDCard() const;

    // The unit whose block starts at inputChannel, when that unit is present; else 0.
    Quillmark::uint8 getUnitForInput(Quillmark::int32 inputChannel);
    // Sets the block of a unit 1 to 24; other units change nothing.
    void setUnitInput(Quillmark::int32 unit, Quillmark::int32 inputChannel);

    // The fields the module's other parts read and write.
    Quillmark::IHostServiceDirectory* hostContext;
    // Unit id to its parameters, in the order the units were added.
    Quillmark::TDictionary<Quillmark::uint8, std::shared_ptr<UnitParams>> unitParams;
    Quillmark::IDependent* owner;
    Quillmark::IPtr<Quillmark::IUpdateHandler> updateHandler;
    Quillmark::TArray<Quillmark::String> portList { 0, kListGrowth };
    Quillmark::OPtr<Quillmark::IValue> portNameValue;
    // Both lists start with an empty entry.
    Quillmark::TArray<Quillmark::String> dvsList { 0, kListGrowth };
    Quillmark::OPtr<Quillmark::IValue> dvsNameValue;
    Quillmark::TArray<Quillmark::String> ncxdList { 0, kListGrowth };
    Quillmark::OPtr<Quillmark::IValue> ncxdNameValue;
    // Unit 1 to 24 to the first input of its block (0, 8, 16 ...) or kNoInput.
    Quillmark::TDictionary<Quillmark::int32, Quillmark::int32> unitInputs;
    Quillmark::OPtr<Quillmark::IValue> inputAssignmentSignal;
    Quillmark::OPtr<Quillmark::IValue> danteListSignal;

private:
    Quillmark::OPtr<Quillmark::IValue> makeInteger(Quillmark::int32 maximum, Quillmark::int32 initial) const;
    Quillmark::OPtr<Quillmark::IValue> makeSwitch() const;
    Quillmark::OPtr<Quillmark::IValue> makeText() const;
    bool driverIsOneOf(std::span<const char16_t* const> names) const;
};

} // namespace PRAM
