#pragma once

#include "extension/model/CR_Device.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/idle/IIdleHandler.h"

#include <array>
#include <vector>

class IUnitCommunication;

namespace Quillmark {
class IHostServiceDirectory;
class IMessage;
class IUpdateHandler;
class IValue;
class UTimer;
} // namespace Quillmark

namespace JMU {

// The master unit's 32 general-purpose inputs and 32 outputs, tied to the host's monitor
// section by the master unit's GPIO setup. An active input switches the host value of its
// function (toggle, momentary or the talkback's smart switch); a bound output follows the
// host value of its function, and the 8 output bytes go to the unit after every change.
//
// The master unit hands it the input bytes it receives (takeInputs); the manager acts on
// them in its idle pass. It reads the setup again on every change of a GPIO setting. Main
// thread only.
class GPIOManager final : public Quillmark::CmObject, public Quillmark::IIdleHandler, public CR_Device {
    QM_CLASS(GPIOManager, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    static constexpr Quillmark::int32 kPorts = 32;
    static constexpr Quillmark::int32 kDevices = 4;
    static constexpr Quillmark::int32 kPortsPerByte = 4;
    static constexpr Quillmark::int32 kOutputBytes = kPorts / kPortsPerByte;
    using States = std::array<Quillmark::uint8, kPorts>;
    using OutputBytes = std::array<Quillmark::uint8, kOutputBytes>;

    // Reads the setup, binds the outputs and sends them once, watches the control room and
    // the GPIO settings, and registers for idle passes.
    GPIOManager(Quillmark::IHostServiceDirectory* hostContext, IUnitCommunication* communication,
        Quillmark::int32 deviceId);
    // Closes.
    ~GPIOManager() override;
    // Undoes the construction in reverse order; the owner calls it before it lets the
    // manager go, since the idle service holds a reference until then. Once only.
    void close();

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The input bytes of "MsgGPIOData": only the bytes "Data1" to "Data<Length>" that the
    // message holds are read; a byte with bit 7 clear sets inputs 4g to 4g+3 (g its bits 4
    // to 6) from its bits 0 to 3, bit 0 first. A message without bytes changes nothing.
    void takeInputs(Quillmark::IMessage& message);
    // Acts on every input that changed since the last pass.
    void onIdle() override;
    // A watched output value changed: the outputs follow; the control room or its
    // "disableControlRoom" changed, or a watched value went: the outputs bind again.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "Timer" of a port's smart switch ends its short press; any other message is a GPIO
    // setting that changed, and the setup is read again.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // Sends the stored output states.
    void sendOutputs();

    // Byte g of the 32 states is g x 16 plus outputs 4g to 4g+3 in bits 0 to 3.
    static OutputBytes packOutputs(const States& states);
    // The host value of a function code, or null; the host keeps it.
    Quillmark::IValue* hostValueOf(Quillmark::uint8 code);
    const States& inputs() const { return m_newInputs; }
    const States& outputs() const { return m_outputs; }
    // The running smart-switch timer of an input port, or null.
    Quillmark::UTimer* smartTimer(Quillmark::int32 port) const { return m_timers.at(port).get(); }
    // The distinct values the bound outputs follow.
    Quillmark::int32 watchedCount() const { return Quillmark::int32(m_watched.size()); }

private:
    struct PortSetup {
        Quillmark::uint8 target = 0;
        Quillmark::uint8 function1 = 255;
        Quillmark::uint8 function2 = 255;
        Quillmark::uint8 device = 255;
    };
    struct Setup {
        bool masterEnable = false;
        std::array<bool, kDevices> deviceEnable {};
        std::array<PortSetup, kPorts> inputs {};
        std::array<PortSetup, kPorts> outputs {};
    };
    enum class Behaviour { kToggle,
        kMomentary,
        kSmartSwitch };

    void readSetup();
    void rebindOutputs();
    void updateOutputs();
    void send(const OutputBytes& bytes);
    bool isActiveInput(Quillmark::int32 port) const;
    static bool isBound(const PortSetup& port) { return port.target == 1 && port.function1 == 0; }
    // The behaviour of a code; the smart switch's delay into delayMs.
    Behaviour behaviourOf(Quillmark::uint8 code, Quillmark::int32& delayMs);
    void inputChanged(Quillmark::int32 port, Quillmark::IValue& value, bool pressed);
    void smartSwitch(Quillmark::int32 port, Quillmark::IValue& value, bool pressed, Quillmark::int32 delayMs);
    void watch(Quillmark::FUnknown* object);
    void unwatch(Quillmark::FUnknown* object);
    void joinSetupGroups(bool join);

    Quillmark::IHostServiceDirectory* m_hostContext;
    IUnitCommunication* m_communication;
    Quillmark::int32 m_deviceId;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::IPtr<Quillmark::IValue> m_disableControlRoom;
    std::vector<Quillmark::IPtr<Quillmark::IValue>> m_watched;
    bool m_firstSent = false;
    States m_newInputs {};
    States m_inputs {};
    States m_outputs {};
    Setup m_setup;
    std::array<Quillmark::OPtr<Quillmark::UTimer>, kPorts> m_timers;
    bool m_registered = false;
    bool m_closed = false;
};

} // namespace JMU
