#include "extension/faderunit/base/StripHeadAmpCtrl.h"

#include "extension/device/KIV_PRAMAccessorManager.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/headamp/IPRAM_PrmAccessor.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;

namespace JLU {

StripHeadAmpCtrl::StripHeadAmpCtrl(IHostServiceDirectory* hostContext, CmObject* member, IUpdateHandler* updateHandler,
    IDependent* watcher)
    : KIV_HeadAmpRemoteCtrl(hostContext)
    , m_member(member)
    , m_updateHandler(updateHandler)
    , m_watcher(watcher)
{
    QM_ASSERT(member && watcher, "a strip's head-amp control serves its owner");
}

StripHeadAmpCtrl::~StripHeadAmpCtrl()
{
    leave();
}

void StripHeadAmpCtrl::follow(TrackMixer::IMixerObject* channel)
{
    if (!channel)
        return;
    setChannel(channel);
    update();
    KIV::KIV_PRAMAccessorManager* manager = KIV::KIV_PRAMAccessorManager::getInstance();
    FMessenger* messenger = FMessenger::instance();
    if (!manager || !messenger || manager->messageGroup() == 0 || m_inGroup)
        return;
    messenger->addToGroup(manager->messageGroup(), m_member);
    m_inGroup = true;
}

void StripHeadAmpCtrl::watchSignals()
{
    KIV::KIV_PRAMAccessorManager* manager = KIV::KIV_PRAMAccessorManager::getInstance();
    OPtr<PRAM::IPRAM_PrmAccessor> accessor = manager ? manager->getAccessor() : nullptr;
    if (!accessor)
        return;
    unwatchSignals();
    m_signals = { IPtr<IValue>(accessor->getChangeSignal()), IPtr<IValue>(accessor->getAssignmentSignal()) };
    for (IPtr<IValue>& signal : m_signals) {
        if (m_updateHandler && signal)
            m_updateHandler->addDependent(signal.get(), m_watcher);
    }
}

bool StripHeadAmpCtrl::isSignal(FUnknown* changed) const
{
    FUnknown* identity = identityOf(changed);
    for (const IPtr<IValue>& signal : m_signals) {
        if (identity && signal && identityOf(signal.get()) == identity)
            return true;
    }
    return false;
}

void StripHeadAmpCtrl::release()
{
    leave();
    setChannel(nullptr);
    update();
}

void StripHeadAmpCtrl::unwatchSignals()
{
    for (IPtr<IValue>& signal : m_signals) {
        if (m_updateHandler && signal)
            m_updateHandler->removeDependent(signal.get(), m_watcher);
        signal = nullptr;
    }
}

void StripHeadAmpCtrl::leave()
{
    unwatchSignals();
    if (!m_inGroup)
        return;
    KIV::KIV_PRAMAccessorManager* manager = KIV::KIV_PRAMAccessorManager::getInstance();
    if (FMessenger* messenger = FMessenger::instance(); manager && messenger)
        messenger->removeFromGroup(manager->messageGroup(), m_member);
    m_inGroup = false;
}

StripHeadAmpCtrl::RowKind StripHeadAmpCtrl::rowKind() const
{
    if (source() == kSerialSource)
        return kTrimRow;
    if (source() == kVoaSource || source() == kQvmSource)
        return kCompensationRow;
    return kNoRow;
}

} // namespace JLU
