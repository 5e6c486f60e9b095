#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/headamp/IPRAM_PrmAccessor3.h"
#include "base/modules/host/IPlugDevice.h"

namespace PRAM {

class IPRAM_SCPClient;
class PRAM_DataManager;
class ScpDeviceFinder;

// The head-amp module's parameter accessor, the class "PRAM Param Accessor": other modules
// reach the value objects of the serial head amps through it. An accessor knows only what
// the manager fills into the one it makes (store, ready flag, change signal); any other
// answers null, 0 or false. The stage boxes' operations answer through the manager's device
// finder: a receive channel's client and unit channel, and the published clients' values.
// As a host device it does nothing. Main thread only; no operation adds a reference to what
// it answers.
class PRAM_PrmAccessor final : public Quillmark::FObject,
                               public IPRAM_PrmAccessor3,
                               public Quillmark::IPlugDevice {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The class's create function: a new accessor, answered as its IPlugDevice view.
    static Quillmark::FUnknown* createInstance(void* context);

    // FUnknown and IPlugDevice give the device view; the class id and the three accessor
    // ids give the accessor view.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The manager's: the store (not held; null clears it), the ready flag and the change
    // signal (held).
    void setDataManager(PRAM_DataManager* dataManager) { m_dataManager = dataManager; }
    // The manager's device finder (not held; null clears it).
    void setDeviceFinder(ScpDeviceFinder* finder) { m_deviceFinder = finder; }
    void setReady(bool ready) { m_ready = ready; }
    void setChangeSignal(Quillmark::IValue* signal);
    // Sets the change signal to its negation, telling its dependents.
    void toggleChangeSignal();

    // IPRAM_PrmAccessor
    Quillmark::IValue* getParamValue(Quillmark::int32 unit, Quillmark::int32 paramId) override;
    bool isReady() override { return m_ready; }
    Quillmark::IValue* getChangeSignal() override { return m_changeSignal.get(); }
    Quillmark::int32 getUnitCount() override;
    // Frees the block from the present unit that has it, then gives it to unit 1 to 24.
    void setBlockUnit(Quillmark::int32 unit, Quillmark::int32 inputChannel) override;
    Quillmark::uint8 getBlockUnit(Quillmark::int32 inputChannel) override;
    Quillmark::IValue* getAssignmentSignal() override;
    // IPRAM_PrmAccessor2
    bool isVoaUnit(Quillmark::int32 receiveChannel) override;
    Quillmark::IValue* getVoaParamValue(Quillmark::int32 receiveChannel, Quillmark::int32 kind) override;
    Quillmark::int32 getVoaParamKind(Quillmark::IValue* value) override;
    // Empties the list, then adds the published stage boxes' values.
    void enumVoaParams(Quillmark::TContainer<Quillmark::IValue*>* list) override;
    // IPRAM_PrmAccessor3
    bool isQVMUnit(Quillmark::int32 receiveChannel) override;
    Quillmark::IValue* getQVMParamValue(Quillmark::int32 receiveChannel, Quillmark::int32 kind) override;
    Quillmark::int32 getQVMParamKind(Quillmark::IValue* value) override;
    void enumQVMParams(Quillmark::TContainer<Quillmark::IValue*>* list) override;

    // IPlugDevice: nothing to show or keep.
    const Quillmark::char8* getName() override { return nullptr; }
    void reset() override { }
    void loadState(Quillmark::FUnknown*) override { }
    void saveState(Quillmark::FUnknown*) override { }
    Quillmark::tresult open() override { return Quillmark::kResultFalse; }
    Quillmark::tresult close() override { return Quillmark::kResultFalse; }
    Quillmark::tresult edit() override { return Quillmark::kResultFalse; }
    void* getWindow() override { return nullptr; }
    bool isEnabled() override { return true; }
    bool isVisible() override { return true; }

private:
    IPRAM_SCPClient* clientOf(Quillmark::int32 receiveChannel, Quillmark::int32 family);
    Quillmark::IValue* valueOf(Quillmark::int32 receiveChannel, Quillmark::int32 family, Quillmark::int32 kind);
    Quillmark::int32 kindOf(Quillmark::IValue* value, Quillmark::int32 family);
    void enumerate(Quillmark::TContainer<Quillmark::IValue*>* list, Quillmark::int32 family);

    PRAM_DataManager* m_dataManager { nullptr };
    ScpDeviceFinder* m_deviceFinder { nullptr };
    bool m_ready { false };
    Quillmark::IPtr<Quillmark::IValue> m_changeSignal;
};

} // namespace PRAM
