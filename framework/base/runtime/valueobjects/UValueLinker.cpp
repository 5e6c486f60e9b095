#include "base/runtime/valueobjects/UValueLinker.h"

#include "base/runtime/valueobjects/UValue.h"

#include <memory>

namespace Quillmark {

QM_REGISTER_CLASS(UValueLinker, &CmObject::metaClassRecord);

UValueLinker::UValueLinker()
{
    m_linked.setOwnership(CmContainer::kNotOwned);
}

UValueLinker::UValueLinker(const UValueLinker& other)
    : CmObject(other)
    , m_linked(other.m_linked)
    , m_master(other.m_master)
{
    if (m_master)
        m_master->addDependent(this);
}

UValueLinker::~UValueLinker()
{
    if (m_master)
        m_master->removeDependent(this);
    m_linked.removeAll();
}

void UValueLinker::setMaster(UValue* master)
{
    if (m_master)
        m_master->removeDependent(this);
    m_master = master;
    if (m_master)
        m_master->addDependent(this);
    sync();
}

void UValueLinker::addLinkedValue(UValue* value)
{
    if (!value || m_linked.contains(value))
        return;
    m_linked.append(value);
    sync();
}

void UValueLinker::removeLinkedValue(UValue* value)
{
    m_linked.remove(value);
}

void UValueLinker::sync()
{
    if (!m_master)
        return;
    const float position = m_master->getNormalized();
    std::unique_ptr<CmIterator> values = m_linked.newIterator();
    while (!values->done())
        static_cast<UValue*>(values->next())->setNormalized(position, true);
}

void UValueLinker::notify(CmObject* changed, int32 message)
{
    if (!changed || !m_master || changed != static_cast<CmObject*>(m_master) || !changed->isTypeOf("UValue", true))
        return;
    if (message == UValue::kDestroyed) {
        m_master->removeDependent(this);
        m_master = nullptr;
        return;
    }
    sync();
}

} // namespace Quillmark
