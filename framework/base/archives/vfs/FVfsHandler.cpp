/*
 * Keeps the registered handlers in a function-local list, created on first use, and answers a
 * lookup with the first entry that matches.
 */
#include "base/archives/vfs/FVfsHandler.h"

#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/files/FFileType.h"

#include <memory>

namespace Quillmark {

namespace {

CmLinkedList& handlers()
{
    static CmLinkedList list;
    // Initialised once, right after the list, so ownership is set before the first handler is
    // appended.
    static const bool owning = (list.setOwnership(CmContainer::kOwned), true);
    (void)owning;
    return list;
}

} // namespace

FVfsHandler::FVfsHandler(const FFileType* fileType, CreateFunction create)
    : m_fileType(fileType)
    , m_create(create)
{
}

CmObject* FVfsHandler::clone() const
{
    return new FVfsHandler(*this);
}

void FVfsHandler::registerHandler(const FFileType* fileType, CreateFunction create)
{
    handlers().append(new FVfsHandler(fileType, create));
}

const FVfsHandler* FVfsHandler::find(const FFileType& type)
{
    std::unique_ptr<CmIterator> iterator = handlers().newIterator();
    while (CmObject* item = iterator->next()) {
        auto* handler = static_cast<FVfsHandler*>(item);
        // Entries lacking a type or a function are passed over, so a caller may use both of the
        // result's pointers untested.
        if (handler->m_fileType && handler->m_create && handler->m_fileType->matches(type))
            return handler;
    }
    return nullptr;
}

} // namespace Quillmark
