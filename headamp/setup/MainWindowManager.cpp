#include "headamp/setup/MainWindowManager.h"

#include "headamp/PRAM_Manager.h"

using namespace Quillmark;

namespace PRAM_HWSetup {

FUnknown* MainWindowManager::createInstance(void*)
{
    return static_cast<IPlugDevice*>(new MainWindowManager);
}

tresult MainWindowManager::queryInterface(const FUID& iid, void** obj)
{
    if (iid == FUnknown::iid || iid == IPlugDevice::iid || iid == PRAM::PRAM_Manager::kSetupWindowClassId) {
        addRef();
        *obj = static_cast<IPlugDevice*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

void MainWindowManager::attach(IHostServiceDirectory* hostContext, PRAM::PRAM_DataManager* dataManager,
    CmObject* messageTarget)
{
    m_hostContext = hostContext;
    m_dataManager = dataManager;
    m_messageTarget = messageTarget;
}

} // namespace PRAM_HWSetup
