#include "extension/device/KIV_PRAMAccessorManager.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/headamp/IPRAM_PrmAccessor3.h"
#include "base/modules/headamp/PRAM_ParamId.h"
#include "base/modules/headamp/PrmAccessorLookup.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostPortList.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "extension/device/encode/KIV_EncodeZelk8ConnectionStatus.h"
#include "ui/application/timers/UTimer.h"

#include <utility>

using namespace Quillmark;

namespace KIV {

namespace {

// The process's manager; it holds the reference the manager was made with.
KIV_PRAMAccessorManager* thePRAMAccessorManager = nullptr;

// The serial parameters in the order they are attached, each a base plus the channel.
constexpr int32 kHeadAmpSerialParameterBases[] = { PRAM::kParamGain, PRAM::kParamTrim, PRAM::kParamHighPassFrequency,
    PRAM::kParamHighPassOn, PRAM::kParamPhantomPower };

} // namespace

KIV_PRAMAccessorManager* KIV_PRAMAccessorManager::getInstance(
    IHostServiceDirectory* hostContext, IUnitCommunication* communication)
{
    if (!thePRAMAccessorManager && hostContext && communication)
        thePRAMAccessorManager = new KIV_PRAMAccessorManager(hostContext, communication);
    return thePRAMAccessorManager;
}

void KIV_PRAMAccessorManager::releaseInstance()
{
    OPtr<KIV_PRAMAccessorManager> released = adoptRef(std::exchange(thePRAMAccessorManager, nullptr));
}

KIV_PRAMAccessorManager::KIV_PRAMAccessorManager(IHostServiceDirectory* hostContext, IUnitCommunication* communication)
    : m_hostContext(hostContext)
    , m_communication(communication)
{
}

// The manager leaves every value it was told of: dropped everywhere at once rather than
// value by value, so that no value of the lists is touched that the head-amp module may
// have destroyed meanwhile. The serial values lose their target, which would otherwise
// call the manager after it is gone.
KIV_PRAMAccessorManager::~KIV_PRAMAccessorManager()
{
    if (m_timer)
        m_timer->stop();
    m_timer = nullptr;
    if (OPtr<IUpdateHandler> handler = updateHandler())
        handler->removeDependent(nullptr, this);
    if (OPtr<PRAM::IPRAM_PrmAccessor> accessor = getAccessor())
        forEachSerialValue(*accessor, [](IValue* value, int32) { value->setPlugTarget(nullptr, 0); });
    FMessenger* messenger = FMessenger::instance();
    if (messenger && m_messageGroup != 0)
        messenger->removeGroup(m_messageGroup);
}

tresult KIV_PRAMAccessorManager::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPlugTargetHost>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

// A module that is ready already is taken at once: a view may show its values before the
// first tick, and a change in between would reach no one.
void KIV_PRAMAccessorManager::startWaiting()
{
    if (m_timer)
        m_timer->stop();
    m_timer = nullptr;
    FMessenger* messenger = FMessenger::instance();
    if (messenger && m_messageGroup == 0)
        m_messageGroup = messenger->createGroup();
    if (!takeReadyAccessor())
        m_timer = adoptRef(new UTimer(this, 0, kWaitIntervalMs));
}

bool KIV_PRAMAccessorManager::takeReadyAccessor()
{
    OPtr<PRAM::IPRAM_PrmAccessor> accessor = getAccessor();
    if (!accessor || !accessor->isReady())
        return false;
    attachParameters();
    sendConnectionStatus();
    return true;
}

OPtr<PRAM::IPRAM_PrmAccessor> KIV_PRAMAccessorManager::getAccessor()
{
    return PRAM::findPrmAccessor(m_hostContext);
}

template<class Visit>
void KIV_PRAMAccessorManager::forEachSerialValue(PRAM::IPRAM_PrmAccessor& accessor, Visit visit)
{
    const int32 units = accessor.getUnitCount();
    for (int32 unit = 1; unit <= units; ++unit) {
        for (int32 base : kHeadAmpSerialParameterBases) {
            for (int32 channel = 0; channel < PRAM::kSerialChannelCount; ++channel) {
                if (IValue* value = accessor.getParamValue(unit, base + channel))
                    visit(value, base + channel);
            }
        }
    }
}

void KIV_PRAMAccessorManager::attachParameters()
{
    OPtr<PRAM::IPRAM_PrmAccessor> accessor = getAccessor();
    if (!accessor)
        return;
    forEachSerialValue(*accessor, [this](IValue* value, int32 paramId) { value->setPlugTarget(this, paramId); });
    if (OPtr<IUpdateHandler> handler = updateHandler())
        watchValues(*accessor, *handler);
}

// Leaves every value watched so far at once, not value by value: a value of the old lists
// may have been destroyed by the head-amp module since.
void KIV_PRAMAccessorManager::watchValues(PRAM::IPRAM_PrmAccessor& accessor, IUpdateHandler& handler)
{
    handler.removeDependent(nullptr, this);
    m_voaValues.removeAll();
    m_qvmValues.removeAll();
    for (IValue* signal : { accessor.getAssignmentSignal(), accessor.getChangeSignal() }) {
        if (signal)
            handler.addDependent(signal, this);
    }
    OPtr<PRAM::IPRAM_PrmAccessor2> voa = adoptRef(queryInterfaceOf<PRAM::IPRAM_PrmAccessor2>(&accessor));
    if (voa)
        voa->enumVoaParams(&m_voaValues);
    OPtr<PRAM::IPRAM_PrmAccessor3> qvm = adoptRef(queryInterfaceOf<PRAM::IPRAM_PrmAccessor3>(&accessor));
    if (qvm)
        qvm->enumQVMParams(&m_qvmValues);
    for (const TArray<IValue*>* list : { &m_voaValues, &m_qvmValues }) {
        for (IValue* value : *list)
            handler.addDependent(value, this);
    }
}

void KIV_PRAMAccessorManager::sendConnectionStatus()
{
    OPtr<PRAM::IPRAM_PrmAccessor> accessor = getAccessor();
    if (!accessor)
        return;
    std::vector<KIV_EncodeZelk8ConnectionStatus::Block> blocks;
    const int32 blockCount = audioInputCount() / PRAM::kSerialChannelCount;
    for (int32 block = 0; block < blockCount; ++block) {
        const int32 firstInput = block * PRAM::kSerialChannelCount;
        blocks.emplace_back(accessor->getBlockUnit(firstInput), firstInput);
    }
    KIV_EncodeZelk8ConnectionStatus status(std::move(blocks), ioUnitDriverName());
    status.send(m_communication, 0, 0);
}

String KIV_PRAMAccessorManager::ioUnitDriverName()
{
    return m_communication ? m_communication->ioUnitDriverName() : String();
}

int32 KIV_PRAMAccessorManager::audioInputCount()
{
    OPtr<IHostPortList> ports = lookupHostService<IHostPortList>(m_hostContext);
    if (!ports)
        return 0;
    int32 inputs = 0;
    const int32 count = ports->countPorts();
    for (int32 index = 0; index < count; ++index) {
        IHostPort* port = ports->getPort(index);
        if (port && port->getDirection() == IHostPort::kInput && port->isKind(IHostPort::kAudioKind))
            ++inputs;
    }
    return inputs;
}

int32 KIV_PRAMAccessorManager::postValueUpdate(IValue* value)
{
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return 1;
    OPtr<FMessage> message = adoptRef(new FMessage(kUpdateMessage));
    // The message holds a reference: the head-amp module may let go of the value before the
    // message is delivered.
    message->setInterface(kValueAttribute, value);
    messenger->postToGroup(m_messageGroup, message.take());
    return 1;
}

IValue* KIV_PRAMAccessorManager::reportedValue(FMessage& message)
{
    // postValueUpdate hands the value over as an interface of its own.
    return static_cast<IValue*>(message.getInterface(kValueAttribute));
}

void KIV_PRAMAccessorManager::valueChanged(IValue* value, int32)
{
    postValueUpdate(value);
}

bool KIV_PRAMAccessorManager::isStageBoxValue(IValue* value)
{
    return m_voaValues.contains(value) || m_qvmValues.contains(value);
}

void KIV_PRAMAccessorManager::update(FUnknown* changed, int32 message)
{
    if (message != UValue::kChanged)
        return;
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (!value)
        return;
    OPtr<PRAM::IPRAM_PrmAccessor> accessor = getAccessor();
    if (accessor && value.get() == accessor->getAssignmentSignal()) {
        sendConnectionStatus();
        return;
    }
    if (accessor && value.get() == accessor->getChangeSignal()) {
        attachParameters();
        return;
    }
    if (isStageBoxValue(value.get()))
        postValueUpdate(value.get());
}

int32 KIV_PRAMAccessorManager::handleMessage(FMessage& message)
{
    if (!message.isMessage("Timer"))
        return 0;
    if (takeReadyAccessor() && m_timer)
        m_timer->stop();
    return 1;
}

OPtr<IUpdateHandler> KIV_PRAMAccessorManager::updateHandler() const
{
    return lookupHostService<IUpdateHandler>(m_hostContext);
}

} // namespace KIV
