/*
 * Provides a host context whose services are found through lookupService: the update handler,
 * modal mode, object tree, project registry and, for other ids, the value factory. The object tree
 * leads to the console setup and the mixer, the registry to the project, and the project's list to
 * the tree of track nodes. Packets from the device pass through the core's sink into sent. Public
 * members let a test withdraw a service, replace an object or change a state between calls.
 * Because the shared values and shared state are single instances, one Host should exist at a
 * time.
 */
#pragma once

#include "extension/device/encode/KIV_EncodeMultiColorLEDWithFlag.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/faderunit/SharedState.h"
#include "extension/faderunit/SharedValues.h"
#include "extension/faderunit/StripMap.h"
#include "extension/faderunit/UnitValues.h"
#include "extension/faderunit/tests/TestMixerObject.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/KIV_Setup.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/HostValueFactory.h"
#include "base/modules/host/IHostModalMode.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IModalModeNotification.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IMixerSelectionMode.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// A host for the fader unit's strip controls: the value factory, the update handler, modal
// mode, the console setup and the "Mixer" object in its object tree, a project registry
// with one track list, and a fader unit device whose packets the test reads.
namespace StripTest {

using namespace Quillmark;

using MixerObject = FaderUnitTest::MixerObject;

// The "Mixer" object, with its selection mode; every mode set is recorded.
class Mixer : public MixerObject, public TrackMixer::IMixerSelectionMode {
    QM_REFCOUNT_METHODS(MixerObject)
public:
    Mixer()
        : MixerObject("Mixer", "Mixer")
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // With the switch off, the query falls through to the base as if the mixer had no
        // selection mode. Pointers handed out earlier keep working.
        if (offersSelectionMode && answerInterface<TrackMixer::IMixerSelectionMode>(iid, this, obj))
            return kResultOk;
        return MixerObject::queryInterface(iid, obj);
    }
    int32 getSelectionMode() override { return mode; }
    void setSelectionMode(int32 newMode) override
    {
        mode = newMode;
        // Repeated sets of the same mode are recorded too; writing the mode member directly is
        // not.
        modesSet.push_back(newMode);
    }

    bool offersSelectionMode = true;
    int32 mode = 0;
    std::vector<int32> modesSet;
};

// A node of the track list: a folder, or a track of a channel in a colour.
class TrackNode : public FObject, public TrackMixer::ITrackNode, public TrackMixer::ITrackColor {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The channel is kept as a plain pointer without a reference, so the test must keep it alive
    // as long as the node uses it.
    TrackNode(TrackMixer::IMixerObject* channel, uint32 colour, bool coloured = true)
        : m_channel(channel)
        , m_colour(colour)
        , m_coloured(coloured)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::ITrackNode>(iid, this, obj))
            return kResultOk;
        // An uncoloured track denies the colour interface altogether, which differs from having
        // colour 0.
        if (m_coloured && answerInterface<TrackMixer::ITrackColor>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // A node without a channel counts as a folder, so addTrack with a null channel would also make
    // one.
    bool isFolder() override { return !m_channel; }
    int32 countChildren() override { return int32(m_children.size()); }
    TrackMixer::ITrackNode* getChild(int32 index) override
    {
        // The child is lent without an added reference; an index below 0 or past the end gives
        // null.
        return index >= 0 && index < countChildren() ? m_children[size_t(index)].get() : nullptr;
    }
    TrackMixer::IMixerObject* getMixerChannel() override { return m_channel; }
    uint32 getColor(IHostObjectList* list) override
    {
        // Remembers who asked, so a test can compare it with the project's list. It is not a
        // counted reference.
        lastList = list;
        return m_colour;
    }

    // The returned pointer stays valid while more children are added: a growing vector moves the
    // OPtrs, not the nodes.
    TrackNode* addFolder() { return m_children.emplace_back(adoptRef(new TrackNode(nullptr, 0))).get(); }
    TrackNode* addTrack(TrackMixer::IMixerObject* channel, uint32 colour, bool coloured = true)
    {
        return m_children.emplace_back(adoptRef(new TrackNode(channel, colour, coloured))).get();
    }
    // Changes the stored colour without telling anyone; Project::changed sends the notice.
    void setColour(uint32 colour) { m_colour = colour; }

    IHostObjectList* lastList = nullptr;

private:
    TrackMixer::IMixerObject* m_channel;
    uint32 m_colour;
    bool m_coloured;
    std::vector<OPtr<TrackNode>> m_children;
};

// A project whose first object list is the track list.
class Project : public FObject, public IHostProject, public IHostObjectList {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The object list interface is not answered here; callers get it from getObjectList.
        if (answerInterface<IHostProject>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    tresult reserved4() override { return kNotImplemented; }
    float sampleRate() override { return 48000.0f; }
    tresult reserved6() override { return kNotImplemented; }
    tresult reserved7() override { return kNotImplemented; }
    tresult reserved8() override { return kNotImplemented; }
    tresult reserved9() override { return kNotImplemented; }
    tresult reserved10() override { return kNotImplemented; }
    tresult reserved11() override { return kNotImplemented; }
    tresult reserved12() override { return kNotImplemented; }
    tresult reserved13() override { return kNotImplemented; }
    IHostObjectList* getObjectList(int32 index) override
    {
        if (index != 0)
            return nullptr;
        // The caller receives a counted reference and has to release it, unlike the pointer from
        // getRoot.
        addRef();
        return this;
    }
    // TrackNode has several interface bases, so the cast picks the one through which it becomes an
    // FUnknown.
    FUnknown* getRoot() override { return static_cast<TrackMixer::ITrackNode*>(root.get()); }

    // Tells the project's dependents that it changed.
    void changed() { UpdateHandler::instance()->triggerUpdates(static_cast<IHostProject*>(this), kChanged); }

    OPtr<TrackNode> root = adoptRef(new TrackNode(nullptr, 0));
};

// The host's modal mode, entered and left by the test.
class ModalMode : public FObject, public IHostModalMode {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostModalMode>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    bool isModal() override { return m_modal; }
    tresult addModalModeNotification(IModalModeNotification* notification) override
    {
        m_notifications.emplace_back(notification);
        return kResultOk;
    }
    tresult removeModalModeNotification(IModalModeNotification* notification) override
    {
        // Removes all equal entries at once, so a notification added twice is gone after one call.
        // Removing an unknown one gives kResultFalse.
        return std::erase(m_notifications, IPtr<IModalModeNotification>(notification)) ? kResultOk : kResultFalse;
    }
    void set(bool modal)
    {
        // Set before the calls, so a notification that asks isModal already gets the new state.
        m_modal = modal;
        // Loops over a copy, because a notification may add or remove entries while it is called.
        // One removed during the loop still gets this round's call. Setting the same state again
        // also notifies again.
        for (IPtr<IModalModeNotification> notification : std::vector(m_notifications)) {
            if (modal)
                notification->enterModalMode();
            else
                notification->leaveModalMode();
        }
    }

private:
    bool m_modal = false;
    std::vector<IPtr<IModalModeNotification>> m_notifications;
};

// One colour-bar LED command as the unit gets it.
inline std::vector<uint8> colourBarPacket(uint8 areaId, uint8 red, uint8 green, uint8 blue)
{
    // Takes the expected bytes from the encoder class, so tests compare whole packets without
    // spelling out the format.
    return KIV_EncodeMultiColorLEDWithFlag(areaId, 1, red, green, blue, false).packet();
}

// The host context with its services, and the unit's records and device.
class Host : public FObject, public IHostServiceDirectory, public IHostObjectTree, public IHostProjectRegistry {
    QM_REFCOUNT_METHODS(FObject)
public:
    Host()
    {
        // The temporary folder is already the value of XDG_CONFIG_HOME at this point, since the
        // members are set up before this body runs.
        std::filesystem::create_directories(m_temporary.at("quillmark"));
        m_source.add(0x021122334455, 1);
        m_core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, m_source, false));
        m_core->setUnitPacketSink([this](int32, uint16, const uint8* bytes, int32 length, bool) {
            // Copies the bytes, so the record does not depend on the sender's buffer after the
            // call.
            sent.emplace_back(bytes, bytes + length);
            return uint8(1);
        });
        // The device takes no host context: it would keep the host alive.
        m_device = adoptRef(new TestUnitDevice(KIV_Device::kFaderUnit, m_core.get(), 7, 64, 0x30));
        // Comes last because it passes this host on, and by now the members behind lookupService
        // are in place.
        JLU::SharedValues::getInstance().create(this);
        values.create(this);
    }
    ~Host() override
    {
        // The unit values go first, while the services are still there, then the shared instances.
        // Dispatching last delivers messages still waiting before the members are destroyed,
        // instead of leaving them for the next test.
        values.release();
        JLU::SharedValues::destroyInstance();
        JLU::SharedState::destroyInstance();
        FMessenger::instance()->dispatchMessages();
    }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The tree and the registry are not answered here, though the host implements both;
        // lookupService hands them out.
        if (answerInterface<IHostServiceDirectory>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult lookupService(const FUID& iid, void** obj) override
    {
        *obj = nullptr;
        if (iid == IUpdateHandler::iid)
            return UpdateHandler::instance()->queryInterface(iid, obj);
        if (iid == IHostModalMode::iid)
            return modal->queryInterface(iid, obj);
        if (iid == IHostObjectTree::iid && answerInterface<IHostObjectTree>(iid, this, obj))
            return kResultOk;
        if (iid == IHostProjectRegistry::iid && answerInterface<IHostProjectRegistry>(iid, this, obj))
            return kResultOk;
        // Ids not matched above go to the value factory, whose answer becomes the result.
        return m_factory.queryInterface(iid, obj);
    }

    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    FUnknown* findChild(const char8* name, int32) override
    {
        if (std::strcmp(name, "VORDA-Setup") == 0)
            return static_cast<kiv_setup::IKIV_Setup*>(m_setup.get());
        // The switch is read on each lookup, so a test can take the mixer away or bring it back
        // midway. The pointer is lent without a reference.
        if (std::strcmp(name, "Mixer") == 0 && offersMixer)
            return static_cast<TrackMixer::IMixerObject*>(mixer.get());
        return nullptr;
    }
    FUnknown* getActiveProject() override
    {
        // Resetting the project member gives a host without an active project.
        return project ? static_cast<IHostProject*>(project.get()) : nullptr;
    }
    // Notifications are accepted but not kept, so replacing the project is not announced to
    // anyone.
    tresult addProjectNotification(IProjectNotification*) override { return kResultOk; }
    tresult removeProjectNotification(IProjectNotification*) override { return kResultOk; }

    KIV_Device* device() { return m_device.get(); }
    kiv_setup::IKIV_Setup* setup() { return m_setup.get(); }
    // Delivers the value changes and messages posted so far.
    static void deliver()
    {
        // Updates go first, so messages they post are dispatched in the same call.
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        FMessenger::instance()->dispatchMessages();
    }

    OPtr<ModalMode> modal = adoptRef(new ModalMode);
    OPtr<Mixer> mixer = adoptRef(new Mixer);
    bool offersMixer = true;
    OPtr<Project> project = adoptRef(new Project);
    JLU::UnitValues values;
    JLU::StripMap stripMap;
    // One entry per packet in the order of sending. The host only appends, so a test clears it to
    // look at a later step alone.
    std::vector<std::vector<uint8>> sent;

private:
    TestSupport::TemporaryFolder m_temporary;
    // Must stand between the folder and the setup: it needs the folder's path, and the setup must
    // not be constructed while the variable still names the user's own configuration.
    TestSupport::ScopedVariable m_configHome { "XDG_CONFIG_HOME", m_temporary.path() };
    OPtr<KIV_Setup> m_setup = adoptRef(new KIV_Setup(nullptr));
    HostValueFactory m_factory;
    FixedInterfaceSource m_source;
    OPtr<KIV_Communication> m_core;
    // Declared after the core it points to, so it is destroyed first.
    OPtr<TestUnitDevice> m_device;
};

} // namespace StripTest
