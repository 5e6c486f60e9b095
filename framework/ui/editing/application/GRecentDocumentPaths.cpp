/*
 * Keeps the recently used document paths with the newest in front and opens the one chosen in a
 * recent menu. When addPath or removePath changes the list, the callers in GApplication refill the
 * menus. A menu entry sends its selection here with its list index as tag, and handleMessage
 * passes the path to the application to be checked and opened. The list owns its paths and can be
 * kept in a stream or in attributes.
 */
#include "ui/editing/application/GRecentDocumentPaths.h"

#include "base/core/object/OPtr.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommand.h"
#include "ui/editing/application/GApplication.h"
#include "ui/editing/application/GDocument.h"

namespace Quillmark {

QM_REGISTER_CLASS(GRecentDocumentPaths, &CmObject::metaClassRecord);

GRecentDocumentPaths::GRecentDocumentPaths(int32 maximum)
    : m_maximum(maximum)
{
    m_paths.setOwnership(CmContainer::kOwned);
}

GRecentDocumentPaths::GRecentDocumentPaths(const GRecentDocumentPaths& other)
    : CmObject(other)
    , m_paths(other.m_paths)
    , m_maximum(other.m_maximum)
    , m_application(other.m_application)
{
}

GRecentDocumentPaths& GRecentDocumentPaths::global()
{
    static GRecentDocumentPaths recentDocuments;
    return recentDocuments;
}

FNPath* GRecentDocumentPaths::pathAt(int32 index) const
{
    return static_cast<FNPath*>(m_paths.at(index));
}

bool GRecentDocumentPaths::addPath(const FNPath& path)
{
    bool changed = false;
    int32 found = -1;
    for (int32 index = 0; index < m_paths.count() && found < 0; ++index) {
        if (pathAt(index)->isEqual(&path))
            found = index;
    }
    // With A, B, C in the list, adding C gives C, A, B. Adding A finds it at index 0, which moves
    // nothing.
    if (found > 0) {
        // The same object moves: taken out without release, put back in front.
        CmObject* item = m_paths.at(found);
        m_paths.setOwnership(CmContainer::kNotOwned);
        m_paths.removeAt(found);
        m_paths.prepend(item);
        // Ownership must be back before dropBeyond, which relies on removeAt to release what it
        // drops.
        m_paths.setOwnership(CmContainer::kOwned);
        changed = true;
    } else if (found < 0) {
        // A clone, since the list owns its entries and the caller keeps its path.
        m_paths.prepend(path.clone());
        changed = true;
    }
    if (m_paths.count() > m_maximum) {
        dropBeyond(m_maximum);
        changed = true;
    }
    return changed;
}

bool GRecentDocumentPaths::removePath(const FNPath& path)
{
    for (int32 index = 0; index < m_paths.count(); ++index) {
        if (pathAt(index)->isEqual(&path))
            return m_paths.removeAt(index);
    }
    return false;
}

void GRecentDocumentPaths::setMaximum(int32 count)
{
    m_maximum = count;
    dropBeyond(count - 1);
}

void GRecentDocumentPaths::dropBeyond(int32 count)
{
    // Cuts from the end, where the oldest paths are; for a negative count the first test ends the
    // loop at an empty list.
    while (m_paths.count() > 0 && m_paths.count() > count)
        m_paths.removeAt(m_paths.count() - 1);
}

bool GRecentDocumentPaths::readFromStream(CmStreamContext& context)
{
    if (!m_paths.readFromStream(context))
        return false;
    FNFileSystem& fileSystem = FNFileSystem::instance();
    // Runs backwards, so that a removal shifts only entries already looked at.
    for (int32 index = m_paths.count() - 1; index >= 0; --index) {
        CmObject* item = m_paths.at(index);
        // Drops paths whose file is gone. restoreAttributes makes no such test; a missing file is
        // then met by checkRecentDocument when its entry is chosen.
        if (!item->isTypeOf("FNPath", true) || !fileSystem.exists(static_cast<FNPath*>(item)))
            m_paths.removeAt(index);
    }
    return true;
}

bool GRecentDocumentPaths::writeToStream(CmStreamContext& context)
{
    return m_paths.writeToStream(context);
}

bool GRecentDocumentPaths::storeAttributes(FAttributes& attributes)
{
    for (int32 index = 0; index < m_paths.count(); ++index) {
        CmObject* item = m_paths.at(index);
        if (item->isA("FNPath"))
            attributes.appendObject(kPathsList, *item, false);
    }
    return true;
}

bool GRecentDocumentPaths::restoreAttributes(FAttributes& attributes)
{
    m_paths.removeAll();
    attributes.rewindList(kPathsList);
    int32 stored = attributes.getListCount(kPathsList);
    for (int32 index = 0; index < stored; ++index) {
        OPtr<FNPath> path = adoptRef(new FNPath);
        // A failed entry ends the reading; the paths restored before it stay.
        if (!attributes.restoreContainer(kPathsList, *path))
            break;
        m_paths.append(path.take());
    }
    return true;
}

int32 GRecentDocumentPaths::handleMessage(FMessage& message)
{
    if (message.isMessage(GCommand::kMenuCanSelect))
        return 1;
    if (!message.isMessage(GCommand::kMenuSelect))
        return 0;
    // The tag is the zero-based index given by updateRecentDocumentsMenus. Without an application
    // no path is looked up, and the selection still counts as handled.
    FNPath* path = m_application ? pathAt(int32(message.getInt("Tag"))) : nullptr;
    if (!path || !m_application->checkRecentDocument(*path))
        return 1;
    // Opening reorders the list through addRecentDocument, so openDocument gets a copy that does
    // not depend on the list's entry.
    OPtr<FNPath> copy = adoptRef(static_cast<FNPath*>(path->clone()));
    m_application->openDocument(copy, false);
    return 1;
}

} // namespace Quillmark
