#include "base/modules/services/UHostList.h"

namespace Quillmark {

QM_REGISTER_CLASS(UHostList, &CmObject::metaClassRecord);

namespace {

FUnknown* createListFace()
{
    return static_cast<IHostList*>(new UHostList);
}

MetaClass listFaceRecord { nullptr, createListFace, &IHostList::iid };

} // namespace

UHostList::~UHostList() = default;

tresult UHostList::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostList>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

FUnknown* UHostList::getAt(int32 index)
{
    return index >= 0 && index < m_items.count() ? m_items.at(index) : nullptr;
}

void UHostList::add(FUnknown* object)
{
    if (object)
        m_items.add(object);
}

void UHostList::remove(FUnknown* object)
{
    if (object)
        m_items.remove(object);
}

} // namespace Quillmark
