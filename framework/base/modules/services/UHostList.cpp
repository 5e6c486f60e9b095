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

UHostList::UHostList(const IHostList& source)
{
    auto& list = const_cast<IHostList&>(source);
    m_items.setCapacity(list.getCount());
    for (int32 i = 0; i < list.getCount(); ++i)
        add(list.getAt(i));
}

UHostList::~UHostList() = default;

const CmObject* UHostList::frameworkObject(FUnknown* item)
{
    FObject* found = queryInterfaceOf<FObject>(item);
    if (!found)
        return nullptr;
    found->release();
    return found->isTypeOf("CmObject", true) ? static_cast<CmObject*>(found) : nullptr;
}

int32 UHostList::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("UHostList", true))
        return 1;
    auto& list = static_cast<IHostList&>(const_cast<UHostList&>(*static_cast<const UHostList*>(other)));
    const IPtr<FUnknown>* items = m_items.begin();
    for (int32 i = 0; i < m_items.count(); ++i) {
        const CmObject* mine = frameworkObject(items[i]);
        const CmObject* theirs = frameworkObject(list.getAt(i));
        if (!mine)
            return -1;
        if (!theirs)
            return 1;
        if (int32 order = mine->compare(theirs); order != 0)
            return order;
    }
    return 0;
}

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
