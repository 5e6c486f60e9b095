#include "base/core/object/ClassFactory.h"

#include "base/core/object/IObjectPersistence.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/IStringResult.h"
#include "base/core/object/MetaClass.h"
#include "base/core/object/MetaClasses.h"
#include "base/core/object/Singletons.h"

namespace Quillmark {

namespace {

// Constant-initialised: records constructed by other files' static initialisers may make
// the registry before this file's own initialisers run.
ClassFactory* theFactory = nullptr;

FUnknown* createFrom(const MetaClass* record)
{
    if (!record || !record->createFunction())
        return nullptr;
    return record->createFunction()();
}

// The interface I of object, with the reference the query added handed to the holder.
template<class I>
OPtr<I> queryFace(FUnknown* object)
{
    void* face = nullptr;
    if (object->queryInterface(I::iid, &face) != kResultOk)
        return nullptr;
    return adoptRef(static_cast<I*>(face));
}

} // namespace

ClassFactory::ClassFactory()
    : m_tables(std::make_unique<MetaClasses>())
{
}

ClassFactory::~ClassFactory() = default;

ClassFactory* ClassFactory::instance(bool create)
{
    if (theFactory || !create || Singletons::isTerminated())
        return theFactory;
    theFactory = new ClassFactory;
    Singletons::registerInstance(theFactory);
    return theFactory;
}

void ClassFactory::addClass(MetaClass* record)
{
    m_tables->add(record);
}

void ClassFactory::removeClass(MetaClass* record)
{
    m_tables->remove(record);
}

MetaClass* ClassFactory::findClass(const char8* name) const
{
    return m_tables->find(name);
}

MetaClass* ClassFactory::findClass(const FUID& classId) const
{
    return m_tables->find(classId);
}

FUnknown* ClassFactory::createObject(const char8* name) const
{
    if (MetaClass* record = findClass(name))
        return createFrom(record);
    FUID classId;
    if (!classId.fromString(name) || !classId.isValid())
        return nullptr;
    return createObject(classId);
}

FUnknown* ClassFactory::createObject(const FUID& classId) const
{
    return createFrom(findClass(classId));
}

bool ClassFactory::getPersistentClassName(FUnknown* object, IStringResult& out,
    bool checkRegistered) const
{
    if (!object)
        return false;
    return writeFrameworkName(object, out, checkRegistered)
        || writeClassId(object, out, checkRegistered);
}

bool ClassFactory::writeFrameworkName(FUnknown* object, IStringResult& out,
    bool checkRegistered) const
{
    OPtr<FObject> frameworkObject = queryFace<FObject>(object);
    if (!frameworkObject)
        return false;
    const char8* className = frameworkObject->getClassName();
    if (!checkRegistered) {
        out.setText(className);
        return true;
    }
    MetaClass* record = findClass(className);
    if (!record)
        return false;
    out.setText(record->persistentName());
    return true;
}

bool ClassFactory::writeClassId(FUnknown* object, IStringResult& out,
    bool checkRegistered) const
{
    OPtr<IObjectPersistence> persistence = queryFace<IObjectPersistence>(object);
    if (!persistence)
        return false;
    TUID bytes {};
    if (persistence->queryClassId(bytes) != kResultOk)
        return false;
    FUID classId(bytes);
    if (checkRegistered && !findClass(classId))
        return false;
    char8 text[33];
    classId.toString(text);
    out.setText(text);
    return true;
}

} // namespace Quillmark
