#include "headamp/PRAM_PrmAccessor.h"

#include "headamp/PRAM_DataManager.h"

#include "base/core/templates/TContainer.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace PRAM {

namespace {

constexpr int32 kLastUnitId = 255;

} // namespace

FUnknown* PRAM_PrmAccessor::createInstance(void*)
{
    return static_cast<IPlugDevice*>(new PRAM_PrmAccessor);
}

tresult PRAM_PrmAccessor::queryInterface(const FUID& iid, void** obj)
{
    if (iid == FUnknown::iid || iid == IPlugDevice::iid) {
        addRef();
        *obj = static_cast<IPlugDevice*>(this);
        return kResultOk;
    }
    if (iid == IPRAM_PrmAccessor::iid || iid == IPRAM_PrmAccessor2::iid || iid == IPRAM_PrmAccessor3::iid) {
        addRef();
        *obj = static_cast<IPRAM_PrmAccessor3*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

void PRAM_PrmAccessor::setChangeSignal(IValue* signal)
{
    m_changeSignal = signal;
}

void PRAM_PrmAccessor::toggleChangeSignal()
{
    if (m_changeSignal)
        m_changeSignal->setValueNotify(m_changeSignal->getValue() ? 0 : 1, true);
}

IValue* PRAM_PrmAccessor::getParamValue(int32 unit, int32 paramId)
{
    if (!m_dataManager || unit < 0 || unit > kLastUnitId)
        return nullptr;
    auto id = static_cast<uint8>(unit);
    if (!m_dataManager->unitParams.contains(id))
        return nullptr;
    return m_dataManager->unitParams.lookup(id).value->lookup(paramId).value.get();
}

int32 PRAM_PrmAccessor::getUnitCount()
{
    return m_dataManager ? m_dataManager->unitParams.count() : 0;
}

void PRAM_PrmAccessor::setBlockUnit(int32 unit, int32 inputChannel)
{
    if (!m_dataManager)
        return;
    if (inputChannel != PRAM_DataManager::kNoInput) {
        if (uint8 holder = m_dataManager->getUnitForInput(inputChannel))
            m_dataManager->setUnitInput(holder, PRAM_DataManager::kNoInput);
    }
    if (unit != 0)
        m_dataManager->setUnitInput(unit, inputChannel);
}

uint8 PRAM_PrmAccessor::getBlockUnit(int32 inputChannel)
{
    return m_dataManager ? m_dataManager->getUnitForInput(inputChannel) : 0;
}

IValue* PRAM_PrmAccessor::getAssignmentSignal()
{
    return m_dataManager ? m_dataManager->inputAssignmentSignal.get() : nullptr;
}

bool PRAM_PrmAccessor::isVoaUnit(int32)
{
    return false;
}

IValue* PRAM_PrmAccessor::getVoaParamValue(int32, int32)
{
    return nullptr;
}

int32 PRAM_PrmAccessor::getVoaParamKind(IValue*)
{
    return 0;
}

void PRAM_PrmAccessor::enumVoaParams(TContainer<IValue*>* list)
{
    if (list)
        list->removeAll();
}

bool PRAM_PrmAccessor::isQVMUnit(int32)
{
    return false;
}

IValue* PRAM_PrmAccessor::getQVMParamValue(int32, int32)
{
    return nullptr;
}

int32 PRAM_PrmAccessor::getQVMParamKind(IValue*)
{
    return 0;
}

void PRAM_PrmAccessor::enumQVMParams(TContainer<IValue*>* list)
{
    if (list)
        list->removeAll();
}

} // namespace PRAM
