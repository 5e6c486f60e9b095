/*
 * Keeps a list of FDefaults sections, looked up by name and version, and saves or restores them as
 * the "Entries" sublist of an attribute set. getDefaults is the usual way in: it finds a section,
 * drops one of an outdated version and creates a new one on request. After close the list is empty
 * and getDefaults returns null.
 */
#include "ui/application/FDefaultPool.h"

#include "base/core/OPtr.h"
#include "base/foundation/CmIterator.h"
#include "base/foundation/FAttributes.h"
#include "ui/application/FDefaults.h"

namespace Quillmark {

QM_REGISTER_CLASS(FDefaultPool, &CmObject::metaClassRecord);

namespace {

constexpr int16 kOwned = 1;

bool isNamed(FDefaults& section, const char8* name)
{
    return section.getName().compare(String(name), 0) == 0;
}

} // namespace

FDefaultPool::FDefaultPool()
{
    m_sections.setOwnership(kOwned);
}

bool FDefaultPool::storeAttributes(FAttributes& attributes)
{
    for (int32 i = 0; i < m_sections.count(); ++i) {
        auto* section = static_cast<FDefaults*>(m_sections.at(i));
        if (section->isEmpty())
            continue;
        auto* item = new FAttributes;
        // The new item is handed to the sublist on success; otherwise its reference is released
        // here.
        if (section->storeAttributes(*item))
            attributes.addToSubList("Entries", item);
        else
            item->release();
    }
    return true;
}

bool FDefaultPool::restoreAttributes(FAttributes& attributes)
{
    // Restoring replaces the current sections instead of merging with them.
    m_sections.removeAll();
    // Sets the read position back to the first entry, since the loop fetches entries one after
    // another until it gets null.
    attributes.rewindList("Entries");
    while (OPtr<FAttributes> item = attributes.getSubList("Entries")) {
        auto* section = new FDefaults;
        section->restoreAttributes(*item);
        m_sections.append(section);
    }
    return true;
}

FDefaults* FDefaultPool::getDefaults(const char8* name, int32 version, bool create)
{
    if (m_closed || !name || !*name)
        return nullptr;
    for (int32 i = 0; i < m_sections.count(); ++i) {
        auto* section = static_cast<FDefaults*>(m_sections.at(i));
        if (!isNamed(*section, name))
            continue;
        if (section->getVersion() == version)
            return section;
        // A version mismatch discards the section even when create is false: with version 2 held,
        // asking for 3 removes it and returns null or a new section. The loop is left at once
        // because the list has changed under the index.
        m_sections.remove(section);
        break;
    }
    if (!create)
        return nullptr;
    auto* section = new FDefaults(name, version);
    m_sections.addSorted(section);
    return section;
}

void FDefaultPool::removeDefaults(const char8* name, int32 version)
{
    for (int32 i = 0; i < m_sections.count(); ++i) {
        auto* section = static_cast<FDefaults*>(m_sections.at(i));
        if (isNamed(*section, name) && section->getVersion() == version) {
            m_sections.remove(section);
            return;
        }
    }
}

void FDefaultPool::close()
{
    m_sections.removeAll();
    m_closed = true;
}

} // namespace Quillmark
