#include "base/core/FComponentRegistry.h"

#include "base/foundation/CmIterator.h"

#include <cstring>

namespace Quillmark {

FComponentRegistry& FComponentRegistry::instance()
{
    static FComponentRegistry registry;
    return registry;
}

FComponentRegistry::FComponentRegistry()
{
    m_components.setOwnership(CmContainer::kOwned);
}

bool FComponentRegistry::registerComponent(const char8* category, const char8* name,
    int32 cardinality, FComponentDescription::CreateFunction create, const FUID* classId)
{
    if (!category || !name)
        return false;
    return addComponent(new FComponentDescription(category, name, create, cardinality, classId));
}

bool FComponentRegistry::addComponent(FComponentDescription* description)
{
    if (!description)
        return false;
    if (m_components.addSorted(description))
        return true;
    description->release();
    return false;
}

bool FComponentRegistry::removeComponent(const FUID& classId)
{
    FComponentDescription* description = findComponentByCID(classId);
    return description && m_components.remove(description);
}

template<typename Visit>
FComponentDescription* FComponentRegistry::findInCategory(const char8* category, Visit visit) const
{
    if (!category)
        return nullptr;
    bool inCategory = false;
    for (auto it = m_components.newIterator(); !it->done();) {
        auto* description = static_cast<FComponentDescription*>(it->next());
        if (std::strcmp(description->getCategory(), category) != 0) {
            if (inCategory)
                break;
            continue;
        }
        inCategory = true;
        if (visit(*description))
            return description;
    }
    return nullptr;
}

int32 FComponentRegistry::countComponents(const char8* category) const
{
    int32 count = 0;
    findInCategory(category, [&count](FComponentDescription&) {
        ++count;
        return false;
    });
    return count;
}

FComponentDescription* FComponentRegistry::findComponent(const char8* category, int32 index) const
{
    return findInCategory(category, [&index](FComponentDescription&) { return index-- == 0; });
}

FComponentDescription* FComponentRegistry::findComponentByName(const char8* category,
    const char8* name) const
{
    if (!name)
        return nullptr;
    return findInCategory(category, [name](FComponentDescription& description) {
        return ConstString(description.getName()).compare(ConstString(name), 1) == 0;
    });
}

FComponentDescription* FComponentRegistry::findComponentByCID(const FUID& classId) const
{
    for (auto it = m_components.newIterator(); !it->done();) {
        auto* description = static_cast<FComponentDescription*>(it->next());
        if (description->getCID() == classId)
            return description;
    }
    return nullptr;
}

FUnknown* FComponentRegistry::createInstance(FUnknown* context, const char8* category,
    int32 index)
{
    FComponentDescription* description = findComponent(category, index);
    return description ? description->createInstance(context) : nullptr;
}

FUnknown* FComponentRegistry::createInstanceByName(FUnknown* context, const char8* category,
    const char8* name)
{
    FComponentDescription* description = findComponentByName(category, name);
    return description ? description->createInstance(context) : nullptr;
}

FUnknown* FComponentRegistry::createInstanceByCID(FUnknown* context, const FUID& classId)
{
    FComponentDescription* description = findComponentByCID(classId);
    return description ? description->createInstance(context) : nullptr;
}

} // namespace Quillmark
