#include "ui/controls/modifiers/GEditModifierPool.h"

#include "base/core/runtime/Assert.h"
#include "base/objects/attributes/FAttributes.h"
#include "ui/controls/modifiers/GEditModifierPreference.h"
#include "ui/controls/modifiers/GEditModifiers.h"
#include "ui/controls/preferences/GPreferenceManager.h"

namespace Quillmark {

QM_REGISTER_CLASS(GEditModifierPool, &CmObject::metaClassRecord);

namespace {

bool registersPreference = false;

void registerPreferencePage()
{
    GPreferenceManager* manager = GPreferenceManager::instance();
    if (!manager || !registersPreference)
        return;
    static const char16* const kPath[] = { u"Editing", nullptr };
    manager->addPreference(new GEditModifierPreference, kPath, nullptr, true);
}

} // namespace

void enableEditModifierPreference()
{
    registersPreference = true;
}

GEditModifierPool::GEditModifierPool()
    : m_categories(0, 10)
{
    m_categories.setOwnership(CmContainer::kOwned);
}

GEditModifierPool::GEditModifierPool(const GEditModifierPool& other)
    : CmObject(other)
    , m_categories(0, 10)
{
    m_categories.setOwnership(CmContainer::kOwned);
    m_categories.addAll(other.m_categories);
}

GEditModifierPool& GEditModifierPool::global()
{
    static GEditModifierPool pool;
    return pool;
}

int32 GEditModifierPool::lookup(const char8* category, const char8* action)
{
    GEditModifiers* found = global().find(category);
    return found ? found->getModifiers(action) : 0;
}

GEditModifiers* GEditModifierPool::find(const char8* category) const
{
    if (!category)
        return nullptr;
    for (int32 i = 0; i < count(); ++i) {
        GEditModifiers* entry = at(i);
        if (entry->name() == category)
            return entry;
    }
    return nullptr;
}

void GEditModifierPool::add(GEditModifiers* category)
{
    QM_ASSERT(category, "the pool takes a category");
    if (this == &global() && count() == 0)
        registerPreferencePage();
    m_categories.add(category);
}

GEditModifiers* GEditModifierPool::at(int32 index) const
{
    return static_cast<GEditModifiers*>(m_categories.at(index));
}

bool GEditModifierPool::storeAttributes(FAttributes& attributes)
{
    for (int32 i = 0; i < count(); ++i) {
        GEditModifiers* entry = at(i);
        attributes.storeObject(entry->name().narrowText(), *entry);
    }
    return true;
}

bool GEditModifierPool::restoreAttributes(FAttributes& attributes)
{
    for (int32 i = 0; i < count(); ++i) {
        GEditModifiers* entry = at(i);
        attributes.restoreObject(entry->name().narrowText(), *entry);
    }
    return true;
}

} // namespace Quillmark
