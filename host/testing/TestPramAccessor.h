#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/headamp/IPRAM_PrmAccessor3.h"

#include <map>
#include <utility>
#include <vector>

namespace Quillmark {
class IUpdateHandler;
class UValue;
}

namespace hostsim {

class HostClassService;

// The head-amp module's parameter accessor as the host stands it in until that module
// exists: listed in the host's class list as "PRAM Param Accessor", every creation hands out
// this one object, as the module hands out the accessor it filled. A test (or studio-host)
// sets its ready flag, serial units, block assignment and stage boxes. A change made here
// reaches the value's target and, through the host's update handler, its dependents.
// Main thread only.
class TestPramAccessor final : public Quillmark::FObject, public PRAM::IPRAM_PrmAccessor3 {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The serial units that the block assignment knows.
    static constexpr Quillmark::int32 kAssignableUnits = 24;
    // The families of stage boxes.
    static constexpr Quillmark::int32 kVoaFamily = 0;
    static constexpr Quillmark::int32 kQvmFamily = 1;

    // A new accessor that classes lists; updates tells the dependents of its values.
    static Quillmark::OPtr<TestPramAccessor> offer(HostClassService& classes, Quillmark::IUpdateHandler& updates);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    void setReady(bool ready) { m_ready = ready; }
    // A serial unit more, with a value of each serial parameter on its eight channels; its
    // unit id.
    Quillmark::int32 addSerialUnit();
    // A stage box of the family that feeds the receive channels from firstChannel on, with
    // a value of each of the family's kinds per channel.
    void addStageBox(Quillmark::int32 family, Quillmark::int32 firstChannel, Quillmark::int32 channelCount);
    // Sets the value, telling its target and its dependents.
    void change(Quillmark::IValue* value, Quillmark::int32 newValue);
    // Toggles the change signal (the units or their values changed) or the assignment
    // signal.
    void signalUnitSetChange();
    void signalAssignmentChange();

    // IPRAM_PrmAccessor
    Quillmark::IValue* getParamValue(Quillmark::int32 unit, Quillmark::int32 paramId) override;
    bool isReady() override { return m_ready; }
    Quillmark::IValue* getChangeSignal() override;
    Quillmark::int32 getUnitCount() override { return m_unitCount; }
    void setBlockUnit(Quillmark::int32 unit, Quillmark::int32 inputChannel) override;
    Quillmark::uint8 getBlockUnit(Quillmark::int32 inputChannel) override;
    Quillmark::IValue* getAssignmentSignal() override;
    // IPRAM_PrmAccessor2
    bool isVoaUnit(Quillmark::int32 receiveChannel) override;
    Quillmark::IValue* getVoaParamValue(Quillmark::int32 receiveChannel, Quillmark::int32 kind) override;
    Quillmark::int32 getVoaParamKind(Quillmark::IValue* value) override;
    void enumVoaParams(Quillmark::TContainer<Quillmark::IValue*>* list) override;
    // IPRAM_PrmAccessor3
    bool isQVMUnit(Quillmark::int32 receiveChannel) override;
    Quillmark::IValue* getQVMParamValue(Quillmark::int32 receiveChannel, Quillmark::int32 kind) override;
    Quillmark::int32 getQVMParamKind(Quillmark::IValue* value) override;
    void enumQVMParams(Quillmark::TContainer<Quillmark::IValue*>* list) override;

private:
    // Values of one family's stage-box channels: by receive channel, then by kind.
    using StageBoxValues = std::map<Quillmark::int32, std::map<Quillmark::int32, Quillmark::OPtr<Quillmark::UValue>>>;

    explicit TestPramAccessor(Quillmark::IUpdateHandler& updates);
    ~TestPramAccessor() override;

    static Quillmark::IValue* stageBoxValue(
        const StageBoxValues& family, Quillmark::int32 receiveChannel, Quillmark::int32 kind);
    static Quillmark::int32 stageBoxKind(const StageBoxValues& family, Quillmark::IValue* value);
    static void listStageBoxValues(const StageBoxValues& family, Quillmark::TContainer<Quillmark::IValue*>* list);
    void toggle(Quillmark::UValue& signal);

    Quillmark::IUpdateHandler& m_updates;
    bool m_ready = false;
    Quillmark::int32 m_unitCount = 0;
    std::map<std::pair<Quillmark::int32, Quillmark::int32>, Quillmark::OPtr<Quillmark::UValue>> m_serialValues;
    // The input channel of each assigned unit, -1 for none.
    std::map<Quillmark::int32, Quillmark::int32> m_assignment;
    StageBoxValues m_voaValues;
    StageBoxValues m_qvmValues;
    Quillmark::OPtr<Quillmark::UValue> m_changeSignal;
    Quillmark::OPtr<Quillmark::UValue> m_assignmentSignal;
};

} // namespace hostsim
