/*
 * Walks the child list of one archive folder past the deleted nodes; next writes each path into
 * the one path object the iterator owns, so a path answered earlier changes with the following
 * call.
 */
#include "base/archives/files/FFileArchiveIterator.h"

#include "base/archives/files/FFileArchiveNode.h"

namespace Quillmark {

FFileArchiveIterator::FFileArchiveIterator(FFileArchiveNode& node, FPath* folder)
    : FFileIterator(folder)
    , m_node(node)
{
}

FPath* FFileArchiveIterator::current()
{
    return m_child ? &m_path : nullptr;
}

FPath* FFileArchiveIterator::next()
{
    if (m_atEnd)
        return nullptr;
    CmILink* link = m_child ? m_child->nextLink() : m_node.getChildren().head();
    while (link && static_cast<FFileArchiveNode*>(link)->isDeleted())
        link = link->nextLink();
    m_child = link;
    if (!m_child) {
        // The end is remembered, because a null child alone would make the following call start
        // again at the head of the list.
        m_atEnd = true;
        return nullptr;
    }
    static_cast<FFileArchiveNode*>(m_child)->getPath(m_path);
    return &m_path;
}

void FFileArchiveIterator::rewind()
{
    m_child = nullptr;
    m_atEnd = false;
}

CmObject* FFileArchiveIterator::clone() const
{
    return new FFileArchiveIterator(m_node, getFolder());
}

} // namespace Quillmark
