#include "base/preferences/FDefaultPool.h"

#include "base/core/object/MetaClass.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/xml/attributes/FAttributesFile.h"

namespace Quillmark {

QM_REGISTER_CLASS(FDefaultPool, &CmObject::metaClassRecord);

namespace {

// The module's pool: it lives from first use to module unload, whatever is released.
class GlobalDefaultPool final : public FDefaultPool {
public:
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
};

TArray<FDefaultPool::Hook>& autoLoaders()
{
    static TArray<FDefaultPool::Hook> hooks { 0, 10 };
    return hooks;
}

TArray<FDefaultPool::Hook>& autoSavers()
{
    static TArray<FDefaultPool::Hook> hooks { 0, 10 };
    return hooks;
}

FUnknown* createGlobalPoolInterface()
{
    FDefaultPool& pool = FDefaultPool::global();
    return static_cast<IDefaultPool*>(&pool);
}

// Creating any of the interface's ids answers the module's pool, never a new one.
MetaClass poolInterfaceClass { nullptr, createGlobalPoolInterface, &IDefaultPool::iid };
MetaClass poolInterfaceClass2 { nullptr, createGlobalPoolInterface, &IDefaultPool::iid2 };
MetaClass poolInterfaceClass3 { nullptr, createGlobalPoolInterface, &IDefaultPool::iid3 };

} // namespace

FDefaultPool::FDefaultPool()
    : m_sections(adoptRef(new CmLinkedList))
{
    m_sections->setOwnership(CmContainer::kOwned);
}

FDefaultPool::FDefaultPool(const FDefaultPool& other)
    : CmObject(other)
    , m_sections(adoptRef(new CmLinkedList(*other.m_sections)))
    , m_loadedTree(other.m_loadedTree)
    , m_loaded(other.m_loaded)
    , m_closed(other.m_closed)
{
    for (int32 i = 0; i < other.m_objects.count(); ++i)
        m_objects.add(const_cast<TArray<CmObject*>&>(other.m_objects).at(i));
}

FDefaultPool::~FDefaultPool() = default;

FDefaultPool& FDefaultPool::global()
{
    static GlobalDefaultPool pool;
    return pool;
}

tresult FDefaultPool::queryInterface(const FUID& iid, void** obj)
{
    if (obj && IDefaultPool::isId(iid)) {
        addRef();
        *obj = static_cast<IDefaultPool*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(iid, obj);
}

FDefaults* FDefaultPool::getDefaults(const char8* name, int32 version, bool create)
{
    if (m_closed || !name || !*name)
        return nullptr;
    for (int32 i = 0; i < m_sections->count(); ++i) {
        auto* section = static_cast<FDefaults*>(m_sections->at(i));
        if (section->name().compare(ConstString(name)) != 0)
            continue;
        if (section->version() == version)
            return section;
        // Stored under another version: its owner no longer wants these values.
        m_sections->removeAt(i);
        break;
    }
    if (!create)
        return nullptr;
    auto* section = new FDefaults(ConstString(name), version);
    insertSorted(section);
    return section;
}

void FDefaultPool::insertSorted(FDefaults* section)
{
    for (int32 i = 0; i < m_sections->count(); ++i) {
        CmObject* held = m_sections->at(i);
        int32 order = section->compare(held);
        if (order < 0 || (i == 0 && order == 0)) {
            m_sections->insertBefore(held, section);
            return;
        }
    }
    m_sections->append(section);
}

void FDefaultPool::removeDefaults(const char8* name, int32 version)
{
    if (!name)
        return;
    for (int32 i = 0; i < m_sections->count(); ++i) {
        auto* section = static_cast<FDefaults*>(m_sections->at(i));
        if (section->version() == version && section->name().compare(ConstString(name)) == 0) {
            m_sections->removeAt(i);
            return;
        }
    }
}

bool FDefaultPool::setObject(const char8* sectionName, const char8* key, CmObject* object,
    int32 version)
{
    FDefaults* section = getDefaults(sectionName, version, true);
    if (!section)
        return false;
    section->setObject(key, object);
    return true;
}

CmObject* FDefaultPool::getObject(const char8* sectionName, const char8* key,
    const char8* className, int32 version)
{
    FDefaults* section = getDefaults(sectionName, version, true);
    return section ? section->getObject(key, className) : nullptr;
}

bool FDefaultPool::queryInt64(const char8* sectionName, const char8* key, int64* value)
{
    FDefaults* found = section(sectionName);
    return found && value && found->queryInt64(key, *value);
}

void FDefaultPool::addAutoLoader(Hook hook)
{
    autoLoaders().add(hook);
}

void FDefaultPool::addAutoSaver(Hook hook)
{
    autoSavers().add(hook);
}

void FDefaultPool::runHooks(TArray<Hook>& hooks)
{
    // Hooks added by a running hook run too.
    for (int32 i = 0; i < hooks.count(); ++i)
        hooks.at(i)();
}

bool FDefaultPool::applyLoaded()
{
    if (m_loadedTree) {
        for (int32 i = 0; i < m_objects.count(); ++i) {
            CmObject* object = m_objects.at(i);
            if (FAttributes* stored = m_loadedTree->getAttributes(object->getClassName()))
                object->restoreAttributes(*stored);
        }
        m_loadedTree = nullptr;
    }
    runHooks(autoLoaders());
    m_loaded = true;
    return true;
}

bool FDefaultPool::load()
{
    return FAttributesFile::loadObjectFromFile(u"Defaults", "Defaults", *this);
}

bool FDefaultPool::save(bool runSavers)
{
    if (!m_loaded)
        return false;
    if (runSavers)
        runHooks(autoSavers());
    // A failed write keeps the previous file and the settings in memory, and is reported.
    return FAttributesFile::saveObjectToFile(u"Defaults", "Defaults", *this, false);
}

void FDefaultPool::close()
{
    m_sections->removeAll();
    m_objects.removeAll();
    m_closed = true;
}

bool FDefaultPool::storeAttributes(FAttributes& attributes)
{
    for (int32 i = 0; i < m_sections->count(); ++i) {
        auto* section = static_cast<FDefaults*>(m_sections->at(i));
        if (section->isEmpty())
            continue;
        auto* tree = new FAttributes;
        if (section->storeAttributes(*tree))
            attributes.addToSubList("Entries", tree);
        else
            tree->release();
    }
    if (m_objects.count() == 0)
        return true;
    auto* savers = new FAttributes;
    for (int32 i = 0; i < m_objects.count(); ++i) {
        CmObject* object = m_objects.at(i);
        auto* stored = new FAttributes;
        if (object->storeAttributes(*stored))
            savers->setObject(object->getClassName(), stored, true);
        else
            stored->release();
    }
    attributes.setObject("AutoSavers", savers, true);
    return true;
}

bool FDefaultPool::restoreAttributes(FAttributes& attributes)
{
    m_sections->removeAll();
    attributes.rewindList("Entries");
    while (FAttributes* tree = attributes.getSubList("Entries")) {
        auto* section = new FDefaults;
        section->restoreAttributes(*tree);
        tree->release();
        m_sections->append(section);
    }
    m_loadedTree = attributes.getAttributes("AutoSavers");
    return true;
}

CmObject* FDefaultPool::clone() const
{
    return new FDefaultPool(*this);
}

bool FDefaultPool::setInt(const char8* sectionName, const char8* key, int32 value)
{
    FDefaults* found = section(sectionName);
    if (found)
        found->setInt(key, value);
    return found;
}

bool FDefaultPool::queryInt(const char8* sectionName, const char8* key, int32* value)
{
    FDefaults* found = section(sectionName);
    return found && value && found->queryInt(key, *value);
}

bool FDefaultPool::setFloat(const char8* sectionName, const char8* key, double value)
{
    FDefaults* found = section(sectionName);
    if (found)
        found->setFloat(key, value);
    return found;
}

bool FDefaultPool::queryFloat(const char8* sectionName, const char8* key, double* value)
{
    FDefaults* found = section(sectionName);
    return found && value && found->queryFloat(key, *value);
}

bool FDefaultPool::setText8(const char8* sectionName, const char8* key, const char8* text)
{
    FDefaults* found = section(sectionName);
    if (found)
        found->setText8(key, text);
    return found;
}

const char8* FDefaultPool::getText8(const char8* sectionName, const char8* key)
{
    FDefaults* found = section(sectionName);
    return found ? found->getText8(key) : nullptr;
}

bool FDefaultPool::setObject(const char8* sectionName, const char8* key, FUnknown* object)
{
    FDefaults* found = section(sectionName);
    if (!found)
        return false;
    if (CmObject* cmObject = CmObject::fromInterface(object))
        found->setObject(key, cmObject);
    else if (object)
        found->setInterface(key, object);
    else
        found->remove(key);
    return true;
}

FUnknown* FDefaultPool::getObject(const char8* sectionName, const char8* key)
{
    FDefaults* found = section(sectionName);
    return found ? found->getUnknown(key) : nullptr;
}

bool FDefaultPool::setString(const char8* sectionName, const char8* key, const char16* text)
{
    FDefaults* found = section(sectionName);
    if (found)
        found->setString(key, text);
    return found;
}

const char16* FDefaultPool::getString(const char8* sectionName, const char8* key)
{
    FDefaults* found = section(sectionName);
    return found ? found->getString(key) : nullptr;
}

} // namespace Quillmark
