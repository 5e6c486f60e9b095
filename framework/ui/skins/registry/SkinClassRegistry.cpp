#include "ui/skins/registry/SkinClassRegistry.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/containers/CmILinkedList.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/skins/registry/UControlClass.h"
#include "ui/skins/registry/USchemeClass.h"
#include "ui/skins/registry/UViewClass.h"
#include "ui/views/scheme/USystemScheme.h"

#include <cstring>
#include <new>

namespace Quillmark {

namespace {

// Appends record, which the list then owns; false (and the record released) when it cannot.
bool appendRecord(CmILinkedList& list, CmILink* record)
{
    if (!record)
        return false;
    list.setOwnership(CmContainer::kOwned);
    if (list.append(record))
        return true;
    record->release();
    return false;
}

template<class Record>
Record* findRecord(const CmILinkedList& list, const char8* name)
{
    if (!name)
        return nullptr;
    for (CmILink* link = list.head(); link; link = link->nextLink()) {
        auto* record = static_cast<Record*>(link);
        if (record->getName() == name)
            return record;
    }
    return nullptr;
}

// The system scheme registers itself as "system" through this hook between the start and
// the end of the application.
void registerNamedScheme(const char8* name, UScheme* scheme)
{
    SkinClassRegistry::registerSchemeClass(name, scheme);
}

bool installSchemeRegistry(OneTimeProcedure&)
{
    USystemScheme::setNamedSchemeRegistry(registerNamedScheme);
    return true;
}

// The records do not hold their schemes, which end with the application: its end empties
// the scheme registry, so that no lookup answers a scheme that is gone (a later start
// registers its schemes anew).
bool removeSchemeRegistry(OneTimeProcedure&)
{
    USystemScheme::setNamedSchemeRegistry(nullptr);
    SkinClassRegistry::schemeClasses().removeAll();
    return true;
}

OneTimeProcedure installProcedure { true, installSchemeRegistry, "USchemeClass", 50 };
OneTimeProcedure removeProcedure { false, removeSchemeRegistry, "USchemeClass", 50 };

} // namespace

CmILinkedList& SkinClassRegistry::viewClasses()
{
    static CmILinkedList list;
    return list;
}

CmILinkedList& SkinClassRegistry::controlClasses()
{
    static CmILinkedList list;
    return list;
}

CmILinkedList& SkinClassRegistry::schemeClasses()
{
    static CmILinkedList list;
    return list;
}

bool SkinClassRegistry::registerViewClass(const char8* name, SkinViewCreator create)
{
    return appendRecord(viewClasses(), new (std::nothrow) UViewClass(name, create));
}

bool SkinClassRegistry::registerControlClass(const char8* name, SkinViewCreator create)
{
    return appendRecord(controlClasses(), new (std::nothrow) UControlClass(name, create));
}

bool SkinClassRegistry::registerSchemeClass(const char8* name, UScheme* scheme)
{
    return appendRecord(schemeClasses(), new (std::nothrow) USchemeClass(name, scheme));
}

UViewClass* SkinClassRegistry::findViewClass(const char8* name)
{
    return findRecord<UViewClass>(viewClasses(), name);
}

UControlClass* SkinClassRegistry::findControlClass(const char8* name)
{
    return findRecord<UControlClass>(controlClasses(), name);
}

UScheme* SkinClassRegistry::findRegisteredScheme(const char8* name)
{
    USchemeClass* record = findRecord<USchemeClass>(schemeClasses(), name);
    return record ? record->getScheme() : nullptr;
}

UScheme* SkinClassRegistry::findScheme(const char8* name)
{
    if (!name || !name[0])
        return nullptr;
    if (UScheme* scheme = findRegisteredScheme(name))
        return scheme;
    if (std::strcmp(name, "main") == 0)
        return UApplicationSchemes::getMainScheme();
    if (std::strcmp(name, "dialog") == 0)
        return UApplicationSchemes::getDialogScheme();
    return nullptr;
}

} // namespace Quillmark
