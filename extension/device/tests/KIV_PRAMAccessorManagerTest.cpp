/*
 * Drives KIV_PRAMAccessorManager against fakes of the host and of the head-amp module, and checks
 * what it watches, posts and sends. The fixture offers a class list and a port list through the
 * test host, creates the manager and starts its wait; a test then fills the fake accessor and lets
 * the manager find it. A changed value reaches the manager, which posts a message to its group,
 * where a receiver keeps the value's pointer for comparison. The connection status is mostly
 * observed indirectly, by the inputs whose block unit the accessor was asked for. The manager, the
 * update handler and the messenger are shared instances, so the manager has to be released before
 * the fakes it uses are destroyed.
 */
#include "extension/device/KIV_PRAMAccessorManager.h"
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/headamp/IPRAM_PrmAccessor3.h"
#include "base/modules/headamp/PRAM_ParamId.h"
#include "base/modules/host/IHostClassList.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostPortList.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace Quillmark;
using KIV::KIV_PRAMAccessorManager;

namespace {

// The value's face as the accessor hands it out.
IValue* valueFace(UValue* value)
{
    // The conversion to a base may change the address, so the tests compare pointers that all went
    // through this function.
    return value;
}

// The head-amp module's accessor as a test sets it up: serial values by unit and parameter
// id, the stage-box values of both families and the two signals; it keeps the inputs whose
// block unit was asked for.
class FakeHeadAmpAccessor : public FObject, public PRAM::IPRAM_PrmAccessor3 {
public:
    QM_REFCOUNT_METHODS(FObject)

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // One pointer answers for all three interface versions, and the reference added here
        // belongs to the caller.
        if (iid == PRAM::IPRAM_PrmAccessor::iid || iid == PRAM::IPRAM_PrmAccessor2::iid
            || iid == PRAM::IPRAM_PrmAccessor3::iid) {
            addRef();
            *obj = static_cast<PRAM::IPRAM_PrmAccessor3*>(this);
            return kResultOk;
        }
        return FObject::queryInterface(iid, obj);
    }

    // Unit getUnitCount() + 1 with gain and phantom power on its eight channels.
    void addSerialUnit()
    {
        // Units count from 1: the count is raised first and then used as the key, so the first
        // call fills unit 1 and the second unit 2.
        ++unitCount;
        for (int32 base : { PRAM::kParamGain, PRAM::kParamPhantomPower }) {
            for (int32 channel = 0; channel < PRAM::kSerialChannelCount; ++channel)
                serial[{ unitCount, base + channel }] = adoptRef(new UIntValue(0, 72));
        }
    }
    // An unknown pair throws here and fails the test, whereas getParamValue answers it with
    // nullptr.
    UValue* serialValue(int32 unit, int32 paramId) { return serial.at({ unit, paramId }).get(); }

    IValue* getParamValue(int32 unit, int32 paramId) override
    {
        auto found = serial.find({ unit, paramId });
        return found == serial.end() ? nullptr : valueFace(found->second.get());
    }
    bool isReady() override { return ready; }
    IValue* getChangeSignal() override { return valueFace(changeSignal.get()); }
    int32 getUnitCount() override { return unitCount; }
    void setBlockUnit(int32, int32) override { }
    uint8 getBlockUnit(int32 inputChannel) override
    {
        // Logged on every call, so a test can compare the exact sequence and would notice a block
        // asked for twice. With eight channels per block, input 0 gives unit 1 and input 8 gives
        // unit 2.
        askedBlocks.push_back(inputChannel);
        return uint8(inputChannel / PRAM::kSerialChannelCount + 1);
    }
    IValue* getAssignmentSignal() override { return valueFace(assignmentSignal.get()); }
    bool isVoaUnit(int32) override { return false; }
    IValue* getVoaParamValue(int32, int32) override { return nullptr; }
    int32 getVoaParamKind(IValue*) override { return 0; }
    void enumVoaParams(TContainer<IValue*>* list) override { fill(*list, voa); }
    bool isQVMUnit(int32) override { return false; }
    IValue* getQVMParamValue(int32, int32) override { return nullptr; }
    int32 getQVMParamKind(IValue*) override { return 0; }
    void enumQVMParams(TContainer<IValue*>* list) override { fill(*list, qvm); }

    bool ready = false;
    int32 unitCount = 0;
    // The fake holds a reference to each value; a value dropped from a container lives on only if
    // somebody else holds it too.
    std::map<std::pair<int32, int32>, OPtr<UValue>> serial;
    std::vector<OPtr<UValue>> voa;
    std::vector<OPtr<UValue>> qvm;
    OPtr<UValue> changeSignal = adoptRef(new UValue);
    OPtr<UValue> assignmentSignal = adoptRef(new UValue);
    std::vector<int32> askedBlocks;

private:
    static void fill(TContainer<IValue*>& list, const std::vector<OPtr<UValue>>& values)
    {
        // Emptied first, so a list that is used again holds just the current values and none from
        // an earlier call.
        list.removeAll();
        for (const OPtr<UValue>& value : values)
            list.add(valueFace(value.get()));
    }
};

// The host's class list: one class of another module, then the accessor's class once it
// is offered.
class FakeClassList : public IHostClassList {
public:
    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    // The count is fixed because the fixture owns this object as a plain member; a release must
    // never delete it.
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    int32 countClasses() override { return accessor ? 2 : 1; }
    tresult getClassInfo(int32 index, ClassInfoWideRecord* info) override
    {
        if (!info || index < 0 || index >= countClasses())
            return kInvalidArgument;
        *info = ClassInfoWideRecord {};
        // The entry at index 0 has a different name, so the manager has to search the list by name
        // and cannot just take the first class.
        const char* name = index == 0 ? "PRAM Param" : PRAM::IPRAM_PrmAccessor::kClassName;
        // The loop stops before the terminating zero; the record was cleared above, which leaves
        // the copied name terminated.
        for (int32 i = 0; name[i]; ++i)
            info->name[i] = char16(name[i]);
        return kResultOk;
    }
    tresult createInstance(int32 index, const char8* cid, const char8* iid, void** obj) override
    {
        *obj = nullptr;
        // The class id is compared as raw bytes of a fixed length, since it may contain zero bytes
        // that would end a string comparison early.
        TUID classId;
        PRAM::IPRAM_PrmAccessor::iid.toTUID(classId);
        if (index != 1 || !accessor || std::memcmp(cid, classId, sizeof classId) != 0)
            return kResultFalse;
        // queryInterface adds the caller's reference. A refusal of any kind is reported as
        // kResultFalse.
        return accessor->queryInterface(FUID(iid), obj) == kResultOk ? kResultOk : kResultFalse;
    }

    // Borrowed: the fixture's m_accessor keeps the object alive. Null means that the module is not
    // listed yet.
    FakeHeadAmpAccessor* accessor = nullptr;
};

class FakePort : public IHostPort {
public:
    FakePort(int32 direction, const char8* kind)
        : m_direction(direction)
        , m_kind(kind)
    {
    }
    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    int32 getDirection() override { return m_direction; }
    bool isKind(const char8* kind) override { return std::strcmp(kind, m_kind) == 0; }
    bool isHidden() override { return false; }

private:
    int32 m_direction;
    // Only the pointer is kept, so the text has to outlive the port; the tests pass literals and
    // constants.
    const char8* m_kind;
};

class FakePortList : public IHostPortList {
public:
    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    int32 countPorts() override { return int32(ports.size()); }
    IHostPort* getPort(int32 index) override
    {
        // The pointer leads into the vector and is valid only until ports are added or cleared.
        return index >= 0 && index < countPorts() ? &ports[size_t(index)] : nullptr;
    }

    std::vector<FakePort> ports;
};

// A receiver of the manager's group, keeping the values that reached it.
class HeadAmpUpdates : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        EXPECT_TRUE(message.isMessage(KIV_PRAMAccessorManager::kUpdateMessage));
        // Kept as an identity to compare with, without a reference of its own.
        values.push_back(static_cast<IValue*>(message.getInterface(KIV_PRAMAccessorManager::kValueAttribute)));
        return 1;
    }

    std::vector<IValue*> values;
};

class HeadAmpBridge : public ::testing::Test {
protected:
    HeadAmpBridge()
    {
        // The host must offer both lists before the manager is created and starts to look for the
        // module.
        m_host.offer(IHostClassList::iid, &m_classes);
        m_host.offer(IHostPortList::iid, &m_ports);
        m_host.offerFrameworkUpdates();
        m_manager = KIV_PRAMAccessorManager::getInstance(&m_host, m_core.get());
        // No accessor is listed at this point, so this search finds nothing and each test begins
        // with a manager that is still waiting.
        m_manager->startWaiting();
        FMessenger::instance()->addToGroup(m_manager->messageGroup(), m_updates.get());
    }
    ~HeadAmpBridge() override
    {
        // Messages still queued for the receiver are dropped first, so none can reach it once the
        // test is over.
        FMessenger::instance()->cancelMessages(m_updates.get());
        // Some tests release the manager themselves, which leaves m_manager dangling; it may be
        // used only while an instance exists.
        if (KIV_PRAMAccessorManager::getInstance())
            FMessenger::instance()->removeFromGroup(m_manager->messageGroup(), m_updates.get());
        // Done in the destructor's body, while the host, the lists and the core still exist,
        // because members are destroyed after it. A second release, after a test's own, has to be
        // harmless.
        KIV_PRAMAccessorManager::releaseInstance();
    }

    void tick()
    {
        // Stands in for the timer's message, so the tests need not wait for real time.
        OPtr<FMessage> timer = adoptRef(new FMessage("Timer"));
        EXPECT_EQ(m_manager->handleMessage(*timer), 1);
    }
    // The head-amp module is there and ready, and the manager found it.
    void attach()
    {
        m_classes.accessor = m_accessor.get();
        m_accessor->ready = true;
        tick();
    }
    // What the host's idle pass delivers: the values' deferred changes, then the posted
    // messages.
    std::vector<IValue*> idle()
    {
        // The order matters: delivering the deferred changes is what makes the manager post, so
        // dispatching first would leave those messages for the next pass.
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        FMessenger::instance()->dispatchMessages();
        // The log is emptied as it is returned, so each call yields only what arrived since the
        // one before.
        return std::exchange(m_updates->values, {});
    }
    bool watched(UValue* value)
    {
        // The result is kResultOk only if somebody depends on the value. Asking sends a real
        // change, to which the manager may react, so askedBlocks must be checked before a signal
        // is probed or cleared afterwards.
        return UpdateHandler::instance()->triggerUpdates(static_cast<FObject*>(value), UValue::kChanged) == kResultOk;
    }
    void addPorts(int32 count, int32 direction, const char8* kind)
    {
        // Ports are appended to those already there; a test that needs an exact number clears the
        // list first.
        for (int32 i = 0; i < count; ++i)
            m_ports.ports.emplace_back(direction, kind);
    }

    // Declared ahead of m_core, whose initializer uses it; members are initialized in the order of
    // their declaration.
    FixedInterfaceSource m_source;
    OPtr<KIV_Communication> m_core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, m_source, false));
    FakeClassList m_classes;
    FakePortList m_ports;
    ExtensionTest::TestHost m_host;
    OPtr<FakeHeadAmpAccessor> m_accessor = adoptRef(new FakeHeadAmpAccessor);
    OPtr<HeadAmpUpdates> m_updates = adoptRef(new HeadAmpUpdates);
    // Not owned: releaseInstance ends its life.
    KIV_PRAMAccessorManager* m_manager = nullptr;
};

} // namespace

TEST_F(HeadAmpBridge, TheStatusHasABlockPerEightAudioInputsOfTheHost)
{
    attach();
    struct Case {
        int32 audioInputs;
        std::vector<int32> blocks;
    };
    // Only full blocks count: 20 inputs make two, starting at 0 and 8, and the last four inputs
    // are left out; 7 inputs make none.
    for (const Case& probe : { Case { 20, { 0, 8 } }, Case { 7, {} } }) {
        m_ports.ports.clear();
        addPorts(probe.audioInputs, IHostPort::kInput, IHostPort::kAudioKind);
        // Neither outputs nor inputs of another kind count.
        addPorts(8, IHostPort::kOutput, IHostPort::kAudioKind);
        addPorts(8, IHostPort::kInput, "midi");
        // Forgets what the previous case asked for, so the comparison covers this status alone.
        m_accessor->askedBlocks.clear();
        EXPECT_EQ(m_manager->audioInputCount(), probe.audioInputs);
        m_manager->sendConnectionStatus();
        EXPECT_EQ(m_accessor->askedBlocks, probe.blocks) << probe.audioInputs << " inputs";
    }
}

// The list ends with the name that the core gives for the host's audio driver in the I/O
// units' device list, and a zero byte: the workgroup program finds the computer's Dante
// device by it.
TEST_F(HeadAmpBridge, TheStatusEndsWithTheDriversNameOfTheIoUnits)
{
    class NamingCore final : public UnitCommunicationDouble {
    public:
        String ioUnitDriverName() override { return String("PC-DVS"); }
        bool sendManagementMessage(uint8 category, uint8 command, const std::vector<uint8>& payload) override
        {
            sent.push_back({ category, command, payload });
            return true;
        }
        struct Message {
            uint8 category;
            uint8 command;
            std::vector<uint8> payload;
        };
        std::vector<Message> sent;
    } core;
    // The fixture's instance was created with m_core; it has to go before one can be created with
    // the recording core.
    KIV_PRAMAccessorManager::releaseInstance();
    KIV_PRAMAccessorManager* manager = KIV_PRAMAccessorManager::getInstance(&m_host, &core);
    m_classes.accessor = m_accessor.get();
    addPorts(8, IHostPort::kInput, IHostPort::kAudioKind);
    // Called directly, without a wait or a tick and with the accessor not marked ready; the status
    // must go out all the same.
    manager->sendConnectionStatus();
    // Released before the checks, because a failed ASSERT leaves the test at once and the manager
    // must not outlive the local core.
    KIV_PRAMAccessorManager::releaseInstance();
    ASSERT_EQ(core.sent.size(), 1U);
    EXPECT_EQ(core.sent[0].category, 17);
    EXPECT_EQ(core.sent[0].command, 2);
    const std::vector<uint8>& payload = core.sent[0].payload;
    const std::string text = "PC-DVS";
    // The workgroup id, the count, two zero bytes and the one block come first.
    ASSERT_EQ(payload.size(), size_t(12 + 12 + text.size() + 1));
    // For the six letters of the name the payload is 12 + 12 + 6 + 1 = 31 bytes long, and the
    // range from end - 7 to end - 1 is the name without its zero byte.
    EXPECT_EQ(std::string(payload.end() - int(text.size()) - 1, payload.end() - 1), text);
    EXPECT_EQ(payload.back(), 0);
}

TEST_F(HeadAmpBridge, TheModuleIsFoundOnTheFirstTickAfterItIsReady)
{
    m_accessor->addSerialUnit();
    m_accessor->voa.push_back(adoptRef(new UIntValue(0, 72)));
    addPorts(8, IHostPort::kInput, IHostPort::kAudioKind);
    // The first tick finds no class of the module, the second finds the class but not a ready
    // accessor. Neither may attach to a value or send a status.
    tick();
    m_classes.accessor = m_accessor.get();
    tick();
    EXPECT_FALSE(watched(m_accessor->changeSignal.get()));
    EXPECT_FALSE(watched(m_accessor->voa[0].get()));
    EXPECT_EQ(m_accessor->serialValue(1, PRAM::kParamGain)->getTarget(), nullptr);
    EXPECT_TRUE(m_accessor->askedBlocks.empty());

    m_accessor->ready = true;
    tick();
    // Checked before the assignment signal is probed below, since that probe can itself cause
    // another status. Eight inputs give the single block at 0.
    EXPECT_EQ(m_accessor->askedBlocks, std::vector<int32> { 0 }) << "the status is sent";
    // The last channel of the second parameter, so a loop that stopped early or covered only the
    // gains would be noticed.
    EXPECT_NE(m_accessor->serialValue(1, PRAM::kParamPhantomPower + 7)->getTarget(), nullptr);
    EXPECT_TRUE(watched(m_accessor->assignmentSignal.get()));
    EXPECT_TRUE(watched(m_accessor->changeSignal.get()));
    EXPECT_TRUE(watched(m_accessor->voa[0].get()));
}

// A view may bind the module's values at once; the manager must watch them from then on.
TEST_F(HeadAmpBridge, AModuleReadyWhenTheWaitStartsIsTakenWithoutATick)
{
    m_accessor->qvm.push_back(adoptRef(new UIntValue(0, 60)));
    addPorts(8, IHostPort::kInput, IHostPort::kAudioKind);
    m_classes.accessor = m_accessor.get();
    m_accessor->ready = true;
    // The fixture has already started a wait that found nothing; starting again has to look at
    // once, without a tick.
    m_manager->startWaiting();
    EXPECT_EQ(m_accessor->askedBlocks, std::vector<int32> { 0 }) << "the status is sent";
    UValue* gain = m_accessor->qvm[0].get();
    gain->setValue(3);
    EXPECT_EQ(idle(), std::vector<IValue*> { valueFace(gain) });
}

TEST_F(HeadAmpBridge, ASerialValueChangeIsPostedThroughItsPlugTarget)
{
    m_accessor->addSerialUnit();
    m_accessor->addSerialUnit();
    attach();
    // Taken from the second unit and the fourth channel, so attaching only the first unit or
    // channel would not pass.
    UValue* gain = m_accessor->serialValue(2, PRAM::kParamGain + 3);
    // The tag is the parameter id alone; the unit is not part of it.
    EXPECT_EQ(gain->getTag(), PRAM::kParamGain + 3);
    gain->setValueNotify(40, true);
    EXPECT_EQ(idle(), std::vector<IValue*> { valueFace(gain) });
    // A change that tells no target is not the manager's.
    gain->setValueNotify(41, false);
    EXPECT_TRUE(idle().empty());
}

TEST_F(HeadAmpBridge, AWatchedStageBoxValueIsPostedAndOtherValuesAreNot)
{
    m_accessor->voa.push_back(adoptRef(new UIntValue(0, 72)));
    m_accessor->qvm.push_back(adoptRef(new UIntValue(0, 1)));
    attach();
    UValue* voaGain = m_accessor->voa[0].get();
    UValue* qvmPhantom = m_accessor->qvm[0].get();
    voaGain->setValue(30);
    qvmPhantom->setValue(1);
    // The messages arrive in the order of the changes, one for each value.
    EXPECT_EQ(idle(), (std::vector<IValue*> { valueFace(voaGain), valueFace(qvmPhantom) }));

    // A value in neither list that the manager happens to hear of, and a watched value's
    // messages other than a change.
    OPtr<UIntValue> stray = adoptRef(new UIntValue(0, 10));
    // Registered by hand, so the change does reach the manager, which has to recognize that the
    // value is in neither of its lists.
    UpdateHandler::instance()->addDependent(static_cast<FObject*>(stray.get()), m_manager);
    stray->setValue(3);
    voaGain->setEditing(true);
    EXPECT_TRUE(idle().empty());
    // Undone by hand as well, before the value is destroyed at the end of the test.
    UpdateHandler::instance()->removeDependent(static_cast<FObject*>(stray.get()), m_manager);
}

TEST_F(HeadAmpBridge, AChangedUnitSetAttachesTheNewValuesInPlaceOfTheOld)
{
    m_accessor->addSerialUnit();
    m_accessor->voa.push_back(adoptRef(new UIntValue(0, 72)));
    attach();
    // Holds the old value after the list is replaced, so that it can still be asked whether anyone
    // watches it.
    OPtr<UValue> gone = m_accessor->voa[0];
    m_accessor->voa = { adoptRef(new UIntValue(0, 72)) };
    m_accessor->qvm.push_back(adoptRef(new UIntValue(0, 1)));
    m_accessor->addSerialUnit();
    // Raised after the lists and units have changed, because the manager reads the new set when
    // idle delivers this signal.
    m_accessor->changeSignal->setValue(1);
    idle();
    EXPECT_NE(m_accessor->serialValue(2, PRAM::kParamGain)->getTarget(), nullptr);
    EXPECT_FALSE(watched(gone.get()));
    EXPECT_TRUE(watched(m_accessor->voa[0].get()));
    EXPECT_TRUE(watched(m_accessor->qvm[0].get()));
    EXPECT_TRUE(watched(m_accessor->changeSignal.get()));

    // The assignment changed: the status is sent again.
    m_accessor->askedBlocks.clear();
    // There were no ports before, so the blocks 0 and 8 can only come from a status sent after
    // these 16 inputs were added.
    addPorts(16, IHostPort::kInput, IHostPort::kAudioKind);
    m_accessor->assignmentSignal->setValue(1);
    idle();
    EXPECT_EQ(m_accessor->askedBlocks, (std::vector<int32> { 0, 8 }));
}

TEST_F(HeadAmpBridge, ReleaseLeavesNothingThatCouldCallTheManager)
{
    m_accessor->addSerialUnit();
    m_accessor->voa.push_back(adoptRef(new UIntValue(0, 72)));
    attach();
    // Read while the manager exists; the pointer must not be used after the release.
    const int32 group = m_manager->messageGroup();
    FMessenger::instance()->removeFromGroup(group, m_updates.get());
    KIV_PRAMAccessorManager::releaseInstance();
    EXPECT_EQ(KIV_PRAMAccessorManager::getInstance(), nullptr);
    // False shows that the release has already removed the group.
    EXPECT_FALSE(FMessenger::instance()->removeGroup(group));
    for (UValue* value : { m_accessor->changeSignal.get(), m_accessor->assignmentSignal.get(),
             m_accessor->voa[0].get() })
        EXPECT_FALSE(watched(value));
    UValue* gain = m_accessor->serialValue(1, PRAM::kParamGain);
    EXPECT_EQ(gain->getTarget(), nullptr);
    // Under AddressSanitizer a target left behind would reach the freed manager.
    gain->setValueNotify(12, true);
    // Runs both queues once more, so anything still pending for the released manager would be
    // delivered now.
    idle();
}
