#include "base/objects/object/CmDelegatingUnknown.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/IObjectPersistence.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/object/CmUID.h"
#include "base/objects/object/FModuleBase.h"
#include "base/objects/attributes/IAttributeTree.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmDelegatingUnknown, &CmObject::metaClassRecord);

namespace {

// A new empty attribute tree, made through the class registry (the class that carries the
// tree's binary form); null when no tree class is registered.
OPtr<FAttributes> newAttributeTree()
{
    ClassFactory* factory = ClassFactory::instance();
    if (!factory)
        return nullptr;
    OPtr<FUnknown> made = adoptRef(factory->createObject("FAttributes"));
    FObject* object = queryInterfaceOf<FObject>(made);
    if (object && !object->isTypeOf("FAttributes", true)) {
        object->release();
        return nullptr;
    }
    return adoptRef(static_cast<FAttributes*>(object));
}

bool saveState(IObjectPersistence& persistence, FAttributes& tree)
{
    OPtr<IAttributeTree> set = adoptRef(queryInterfaceOf<IAttributeTree>(static_cast<CmObject*>(&tree)));
    return set && persistence.saveTo(set) == kResultOk;
}

bool loadState(IObjectPersistence& persistence, FAttributes& tree)
{
    OPtr<IAttributeTree> set = adoptRef(queryInterfaceOf<IAttributeTree>(static_cast<CmObject*>(&tree)));
    return set && persistence.loadFrom(set) == kResultOk;
}

// The class id under which the object can be made again, as a CmUID; null when the object
// does not tell it.
OPtr<CmUID> classIdOf(IObjectPersistence& persistence)
{
    TUID classId;
    if (persistence.queryClassId(classId) != kResultOk)
        return nullptr;
    return adoptRef(new CmUID(classId));
}

} // namespace

CmDelegatingUnknown::CmDelegatingUnknown() = default;

CmDelegatingUnknown::CmDelegatingUnknown(FUnknown* inner, FModuleBase* module)
    : m_inner(inner)
    , m_module(module)
{
    if (m_module)
        m_module->addUse();
}

CmDelegatingUnknown::CmDelegatingUnknown(const CmDelegatingUnknown& other)
    : CmObject(other)
    , m_inner(other.m_inner)
{
}

CmDelegatingUnknown::~CmDelegatingUnknown()
{
    m_inner = nullptr;
    if (m_module)
        m_module->releaseUse();
}

tresult CmDelegatingUnknown::queryInterface(const FUID& iid, void** obj)
{
    if (!m_inner) {
        if (obj)
            *obj = nullptr;
        return kNoInterface;
    }
    return m_inner->queryInterface(iid, obj);
}

bool CmDelegatingUnknown::isEqual(const CmObject* other) const
{
    if (!other || !other->isTypeOf("CmDelegatingUnknown", true))
        return this == other;
    return m_module == static_cast<const CmDelegatingUnknown*>(other)->m_module;
}

bool CmDelegatingUnknown::writeToStream(CmStreamContext& context)
{
    OPtr<IObjectPersistence> persistence = adoptRef(queryInterfaceOf<IObjectPersistence>(m_inner));
    OPtr<FAttributes> tree = newAttributeTree();
    if (!persistence || !tree || !context.stream() || !saveState(*persistence, *tree))
        return false;
    OPtr<CmUID> classId = classIdOf(*persistence);
    return classId && classId->writeToStream(context) && tree->writeToStream(context);
}

bool CmDelegatingUnknown::storeAttributes(FAttributes& attributes)
{
    OPtr<IObjectPersistence> persistence = adoptRef(queryInterfaceOf<IObjectPersistence>(m_inner));
    OPtr<CmUID> classId = persistence ? classIdOf(*persistence) : nullptr;
    if (!classId)
        return false;
    classId->storeAttributes(attributes);
    auto* state = new FAttributes;
    if (!saveState(*persistence, *state)) {
        state->release();
        return false;
    }
    return attributes.setObject("ObjData", state, true);
}

bool CmDelegatingUnknown::readFromStream(CmStreamContext& context)
{
    OPtr<CmUID> classId = adoptRef(new CmUID);
    if (!classId->readFromStream(context))
        return false;
    recreate(*classId);
    OPtr<IObjectPersistence> persistence = adoptRef(queryInterfaceOf<IObjectPersistence>(m_inner));
    OPtr<FAttributes> tree = newAttributeTree();
    if (!persistence || !tree)
        return false;
    return tree->readFromStream(context) && loadState(*persistence, *tree);
}

bool CmDelegatingUnknown::restoreAttributes(FAttributes& attributes)
{
    OPtr<CmUID> classId = adoptRef(new CmUID);
    if (!classId->restoreAttributes(attributes))
        return false;
    recreate(*classId);
    OPtr<IObjectPersistence> persistence = adoptRef(queryInterfaceOf<IObjectPersistence>(m_inner));
    FAttributes* state = attributes.getAttributes("ObjData");
    return persistence && state && loadState(*persistence, *state);
}

CmObject* CmDelegatingUnknown::clone() const
{
    return new CmDelegatingUnknown(*this);
}

void CmDelegatingUnknown::recreate(const FUID& classId)
{
    ClassFactory* factory = ClassFactory::instance();
    m_inner = adoptRef(factory ? factory->createObject(classId) : nullptr);
}

} // namespace Quillmark
