/*
 * Answers interfaces from two separate lists, one for the context through queryInterface and one
 * for the directory through lookupService. Both use find, which adds a reference for the caller.
 * Withholding an id hides it from both lists without removing its entry.
 */
#include "extension/tests/support/ServiceDirectory.h"

#include <algorithm>

namespace ExtensionTest {

tresult ServiceDirectory::find(const std::vector<std::pair<FUID, FUnknown*>>& faces, const FUID& iid, void** obj)
{
    for (const auto& [id, face] : faces) {
        // An entry with a null face counts as not offered, so a lookup moves on to the fallback.
        if (id == iid && face) {
            face->addRef();
            *obj = face;
            return kResultOk;
        }
    }
    *obj = nullptr;
    return kNoInterface;
}

tresult ServiceDirectory::queryInterface(const FUID& iid, void** obj)
{
    // The directory's own interface is settled here, so only setOffersDirectory governs it, not
    // withholding or a context face.
    if (iid == IHostServiceDirectory::iid) {
        if (m_offersDirectory && answerInterface<IHostServiceDirectory>(iid, this, obj))
            return kResultOk;
        *obj = nullptr;
        return kNoInterface;
    }
    if (!isWithheld(iid) && find(m_contextFaces, iid, obj) == kResultOk)
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult ServiceDirectory::lookupService(const FUID& iid, void** obj)
{
    *obj = nullptr;
    // Tested before the fallback too, which could otherwise still answer a withheld id.
    if (isWithheld(iid))
        return kNoInterface;
    if (find(m_services, iid, obj) == kResultOk)
        return kResultOk;
    if (m_fallback)
        return m_fallback->queryInterface(iid, obj);
    return kNoInterface;
}

void ServiceDirectory::offer(const FUID& iid, FUnknown* service)
{
    // The old entry has to go, since find stops at the first usable match.
    std::erase_if(m_services, [&](const auto& entry) { return entry.first == iid; });
    m_services.emplace_back(iid, service);
}

void ServiceDirectory::offerOnContext(const FUID& iid, FUnknown* face)
{
    std::erase_if(m_contextFaces, [&](const auto& entry) { return entry.first == iid; });
    m_contextFaces.emplace_back(iid, face);
}

bool ServiceDirectory::isWithheld(const FUID& iid) const
{
    return std::find(m_withheld.begin(), m_withheld.end(), iid) != m_withheld.end();
}

} // namespace ExtensionTest
