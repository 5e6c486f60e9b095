#pragma once

#include "headamp/PRAM_COMPortWin.h"
#include "headamp/PRAM_DataManager.h"
#include "headamp/PRAM_Setup.h"
#include "headamp/ScpDeviceFinder.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/headamp/IHandler2.h"
#include "base/modules/host/IHostClassService.h"
#include "base/modules/host/IHostDeviceChangeRegistry.h"
#include "base/objects/object/CmObject.h"
#include "dante/wrapper/INotification.h"

#include <memory>

namespace Quillmark {
class IHostServiceDirectory;
class IUpdateHandler;
class IValue;
class UPluginApplication;
class UTimer;
} // namespace Quillmark

namespace PRAM_HWSetup {
class MainWindowManager;
}

namespace PRAM {

class PRAM_PrmAccessor;
struct Zelk8Packet;

// The head-amp module's service, the class "Ulmero VORDA PRAM Extension": one object per
// module, which owns the parameter store, the settings file and the serial port, talks to
// the serial head amps through three timers (50 ms receive poll, 1000 ms search, 1100 ms
// answer window), listens to the Dante module, and has the host make the parameter
// accessor and the setup-window object. A value the console changes is written to its
// unit; a value a unit reports is set without being written back. The stage boxes' device
// finder is not part of the module yet: every step that needs it is skipped, and the
// Dante lists are refreshed without choosing an interface for it.
//
// The plug-in base and the object view share one reference count; the device-change and
// Dante views are handed out by the manager only. Everything runs on the host's main
// thread; there is no lock.
class PRAM_Manager final : public Quillmark::CmObject,
                           public Quillmark::IPluginBase,
                           public Quillmark::IAudioDeviceDependent,
                           public Dante::INotification {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr Quillmark::FUID kClassId { 0x00630BF2, 0x4FF049CF, 0xBF01F480, 0x3210AB96 };
    static constexpr Quillmark::FUID kSetupWindowClassId { 0x6E722B4B, 0x59A049EE, 0x830B5211, 0x959DCD91 };
    static constexpr const Quillmark::char8* kVersion = "1.2.0";
    static constexpr const Quillmark::char8* kApplicationName = "VORDA PRAM Extension";
    static constexpr Quillmark::int32 kPollMilliseconds = 50;
    static constexpr Quillmark::int32 kSearchMilliseconds = 1000;
    static constexpr Quillmark::int32 kAnswerMilliseconds = 1100;
    // The search timer stops after this many ticks.
    static constexpr Quillmark::int32 kSearchRepeats = 3;
    static constexpr Quillmark::int32 kRequestBufferSize = 1024;
    // The value a search reply's unit is given first (kind 2).
    static constexpr Quillmark::int32 kUnitStartSetting = 3;

    static constexpr const Quillmark::char8* kUpdatePortMessage = "Update COMPort Message";
    static constexpr const Quillmark::char8* kRefreshPortMessage = "Refresh COMPort Message";
    static constexpr const Quillmark::char8* kUpdateScpPortMessage = ScpDeviceFinder::kUpdateScpPortMessage;

    // The class's create function: the module's manager, made on the first call; a later
    // call answers it with a reference added for the new holder.
    static Quillmark::FUnknown* createInstance(void* context);
    // The live manager, or null.
    static PRAM_Manager* instance();
    ~PRAM_Manager() override;

    // FUnknown and IPluginBase give the plug-in base, FObject's id the object view.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    // 0 on success, 1 when the framework's application object does not start.
    Quillmark::tresult initialize(Quillmark::FUnknown* context) override;
    // 1 when the host's termination query refuses; everything then keeps running.
    Quillmark::tresult terminate() override;

    // A changed value: the port name reopens the port, the Dante card names refresh the
    // Dante lists, any other value of a unit is written to the unit.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // The parameter store the manager owns; null before initialize and after terminate.
    PRAM_DataManager* parameterStore() const { return dataManager.get(); }
    // The stage boxes' finder the manager owns; null before initialize and after terminate.
    ScpDeviceFinder* deviceFinder() const { return finder.get(); }
    // The Dante module's handler the manager found; null without one.
    Dante::IHandler* danteModule() const { return danteHandler; }

    // The host's audio device changed.
    void deviceChanged() override;
    // The Dante module's announcements and device changes.
    void notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2) override;

private:
    PRAM_Manager();

    Quillmark::CmObject* objectView() { return this; }
    Quillmark::IDependent* dependentView() { return static_cast<Quillmark::CmObject*>(this); }
    void takeHostServices(Quillmark::FUnknown* context);
    void buildDataManager();
    void findDanteModule();
    bool findDanteModule(const Quillmark::FUID& accessorClass, const Quillmark::FUID& accessorIid, bool current);
    bool startApplication();
    void openSerialPort();
    void createHostObjects();
    PRAM_PrmAccessor* accessor() const;
    PRAM_HWSetup::MainWindowManager* setupWindow() const;
    void releaseHostObjects();

    void sendSearch();
    void sendRequest(const Zelk8Packet& packet);
    void sendUnitReads(Quillmark::uint8 unit);
    void handleTimer(Quillmark::UTimer* timer);
    void reopenSerialPort();
    void refreshSerialPort();
    void pollSerial();
    void handleReply(const Zelk8Packet& reply);
    void applyReply(const Zelk8Packet& reply);
    void applyValue(Quillmark::IValue* value, Quillmark::int32 number, bool gain);
    void sendParameter(Quillmark::IValue* value);
    void writeParameter(Quillmark::uint8 unit, Quillmark::int32 paramId, Quillmark::int32 number);
    void refreshDanteDevices();
    void startDeviceFinder();
    void refreshFinder();
    void deleteDeviceFinder();

    Quillmark::OPtr<Quillmark::IHostServiceDirectory> hostContext;
    Quillmark::OPtr<Quillmark::IHostDeviceChangeRegistry> deviceNotifier;
    Quillmark::OPtr<Quillmark::IUpdateHandler> updateHandler;
    std::unique_ptr<PRAM_COMPortWin> serialPort;
    std::unique_ptr<PRAM_DataManager> dataManager;
    Quillmark::OPtr<ScpDeviceFinder> finder;
    Dante::IHandler* danteHandler { nullptr };
    Dante::IHandler2* danteHandler2 { nullptr };
    Quillmark::IHostClassService::InstanceHandle accessorObject { nullptr };
    Quillmark::OPtr<Quillmark::UTimer> serialPollTimer;
    Quillmark::OPtr<Quillmark::UTimer> searchTimer;
    Quillmark::OPtr<Quillmark::UTimer> answerTimer;
    Quillmark::IHostClassService::InstanceHandle setupWindowObject { nullptr };
    Quillmark::int32 searchCount { 0 };
    Quillmark::OPtr<PRAM_Setup> setup;
    Quillmark::String audioDriverName;
    Quillmark::OPtr<Quillmark::UPluginApplication> application;
    bool attached { false };
};

} // namespace PRAM
