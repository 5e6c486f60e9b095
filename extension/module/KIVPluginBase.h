#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/thread/FLock.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/host/HostLogRoute.h"
#include "base/modules/host/IHostAudioSystem.h"
#include "base/modules/host/IHostClassService.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IProjectNotification.h"
#include "base/runtime/idle/IIdleHandler.h"
#include "extension/device/IDeviceRecheck.h"
#include "extension/device/IUnitSetupWindow.h"
#include "extension/module/DeskbridgeClassTable.h"

#include <array>
#include <functional>
#include <memory>

namespace Quillmark {
class IHostAttributes;
class UPluginApplication;
}

class KIV_Communication;
class KIV_DeviceManager;

// The extension object: the one object the host makes from the module's "Service" class.
// It attaches the module to the host (services, the framework's application object, the
// skin archive "KIV.qrf", the setup model and the extension setup), owns the network side
// from the first idle call on, and keeps the host's setup classes of the units in step with
// the units that are connected: a class is shown on the first idle call that finds its unit
// and removed only once no mouse button has been held for three idle calls and 0.1 s. The
// unit kinds' setup windows and the unit-key kinds it asks the sessions for come from the
// rows of the module's device factory table.
// Everything runs on the host's main thread; its lock guards only the re-check request, which
// the device registry sets while holding its own lock.
class KIVPluginBase final : public Quillmark::FObject,
                            public Quillmark::IPluginBase,
                            public Quillmark::IIdleHandler,
                            public Quillmark::IProjectNotification,
                            public IDeviceRecheck {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The units that have a setup class in the host, in the order the idle pass brings them
    // in step: the device registry's unit kinds (KIV_Device::Kind).
    enum UnitKind : Quillmark::int32 {
        kFaderUnit,
        kMasterUnit,
        kIoRack,
        kMadiDanteInterface,
        kUnitKindCount,
    };

    // Removing a class waits this long after the last mouse button was let go.
    static constexpr Quillmark::int32 kSettleIdleCalls = 3;
    static constexpr Quillmark::int32 kSettleMilliseconds = 100;
    // The host's value that tells that the I/O rack's setup dialog runs a modal dialog.
    static constexpr const Quillmark::char8* kModalDialogSection = "Rux ModalDialog";
    static constexpr const Quillmark::char8* kModalDialogKey = "Rux ModalDialog Show";
    // The framework's application object inside the host.
    static constexpr const Quillmark::char8* kApplicationName = "Ulmero VORDA Extension";

    // Whether a unit of a connection kind (a unit role code of the sessions) is connected.
    using ConnectionQuestion = std::function<bool(Quillmark::int32 kind)>;

    // The live extension object with a reference added for the new holder, or a new one
    // (count 1) that the module keeps until it is destroyed; null when memory runs out.
    [[nodiscard]] static KIVPluginBase* acquire();
    // The live extension object, or null.
    static KIVPluginBase* instance();
    // The live object's host service directory; null before initialize.
    static Quillmark::IHostServiceDirectory* serviceDirectory();
    // The live object's device registry; null before the first idle call.
    static KIV_DeviceManager* deviceRegistry();
    // The project registry from directory with a reference for the caller, or null.
    static Quillmark::OPtr<Quillmark::IHostProjectRegistry> lookupProjectRegistry(
        Quillmark::IHostServiceDirectory* directory);
    // Sets the host object's integer attribute name; true when the host accepted it.
    static bool setIntegerAttribute(Quillmark::IHostAttributes* attributes, const Quillmark::char8* name,
        Quillmark::int32 value);

    KIVPluginBase(const KIVPluginBase&) = delete;
    KIVPluginBase& operator=(const KIVPluginBase&) = delete;

    // Asks for the units' setup classes to be brought in step on the next idle call; the
    // device registry calls it when it creates or removes a device.
    void setRecheckPending() override;
    bool isRecheckPending();
    // Replaces the communication core's answer to the connection question (null gives it
    // back).
    void setConnectionQuestion(ConnectionQuestion question);

    // The four faces the host knows; not the dependent face, which the object hands to the
    // update handler itself.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // IPluginBase
    Quillmark::tresult initialize(Quillmark::FUnknown* context) override;
    // kResultFalse, changing nothing, while the host's shutdown gate refuses.
    Quillmark::tresult terminate() override;

    // IIdleHandler
    void onIdle() override;

    // IProjectNotification
    void projectActivated(Quillmark::FUnknown* project) override;
    void projectDeactivated(Quillmark::FUnknown* project) override;
    void projectChanged(Quillmark::FUnknown*) override { }
    void projectClosed(Quillmark::FUnknown* project) override { projectDeactivated(project); }
    Quillmark::tresult canCloseProject(Quillmark::FUnknown*) override { return Quillmark::kResultOk; }

    // IDependent: the audio system's change and the project's sample rate.
    void update(Quillmark::FUnknown* changedUnknown, Quillmark::int32 message) override;

private:
    KIVPluginBase();
    ~KIVPluginBase() override;

    // The face the host knows the object by.
    Quillmark::FUnknown* unknown() { return static_cast<Quillmark::IPluginBase*>(this); }
    template<class Service>
    Quillmark::OPtr<Service> lookupService() const;

    void takeHostServices(Quillmark::FUnknown* context);
    void undoHostRegistrations();
    bool startApplication();
    void loadSkinArchive();
    void createSetupObjects();

    void settleAfterMouse();
    void bringUnitClassesInStep();
    void bringUnitClassInStep(UnitKind kind, Quillmark::IHostClassService* classes);
    bool isUnitConnected(UnitKind kind);
    bool isModalDialogRunning() const;
    void showClass(Quillmark::IHostClassService* classes, Quillmark::IHostClassService::InstanceHandle& handle,
        DeskbridgeClassTable::Row row);
    void removeClass(Quillmark::IHostClassService* classes, Quillmark::IHostClassService::InstanceHandle& handle);
    void removeUnitClasses();
    void watchProject(Quillmark::FUnknown* project, bool watch);

    // Attaches the framework's event loop to the host's run loop, and the controller to the
    // host's input state; false when the host offers no run loop.
    bool attachToHostRunLoop(Quillmark::FUnknown* context);
    // Gives the host's run loop and input state back.
    void detachFromHostRunLoop();
    void createCommunicationCore(Quillmark::int16 hostProductCode);
    // Makes the device registry and starts the network side with it.
    void startNetwork();
    // Removes every device, releases the communication core, then deletes the registry.
    void stopNetwork();
    // Whether the remote-control session, then the monitor session, has a connection of the
    // kind (under the core's session lock).
    bool hasSessionConnection(Quillmark::int32 kind);
    // Makes each unit kind's window manager through its factory row, then attaches them.
    void createWindowManagers();
    // Closes each manager's window and deletes the managers, by kind.
    void deleteWindowManagers();
    // Reopens the windows whose kind asked for it (the fader unit's).
    void reopenAskedWindows();
    // Closes the I/O rack's open setup window and its dialog.
    void closeIoRackDialog();

    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_serviceDirectory;
    // The module's reports go to the host's log while the host offers one.
    std::unique_ptr<Quillmark::HostLogRoute> m_logRoute;
    Quillmark::OPtr<Quillmark::IHostProjectRegistry> m_projectRegistry;
    Quillmark::OPtr<Quillmark::IHostAudioSystem> m_audioSystem;
    Quillmark::OPtr<Quillmark::UPluginApplication> m_application;
    Quillmark::OPtr<KIV_Communication> m_communication;
    // The setup window managers by unit kind; null for a kind without one.
    std::array<std::unique_ptr<IUnitSetupWindow>, kUnitKindCount> m_setupWindows;
    // Made by the first idle call.
    std::unique_ptr<KIV_DeviceManager> m_deviceRegistry;
    bool m_networkStarted = false;
    Quillmark::IHostClassService::InstanceHandle m_unitClasses[kUnitKindCount] {};
    Quillmark::IHostClassService::InstanceHandle m_setupModelClass = nullptr;
    Quillmark::IHostClassService::InstanceHandle m_extensionSetupClass = nullptr;
    ConnectionQuestion m_connectionQuestion;
    double m_projectSampleRate = 0;
    bool m_settled = false;
    Quillmark::int32 m_idleCount = 0;
    Quillmark::int32 m_settleTime = 0;
    // Guards m_recheckPending.
    Quillmark::FLock m_lock { "FLock" };
    bool m_recheckPending = false;
};
