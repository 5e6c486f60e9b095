/*
 * Keeps the tree of an archive's entries: each node owns its children, points back to its parent
 * and carries the changes made since reading. Comparing, searching and building paths rest on the
 * names and kinds that the derived node class answers. A path comes from walking the parent
 * pointers, so it is right only for a node that addChild has put into the tree.
 */
#include "base/archives/files/FFileArchiveNode.h"

#include "base/core/string/String.h"
#include "base/objects/files/FNPath.h"

namespace Quillmark {

// Known by name as the base of the archives' node classes; made only by the archives.
MetaClass FFileArchiveNode::metaClassRecord { "FFileArchiveNode", nullptr, nullptr,
    &CmILink::metaClassRecord };

namespace {

// Case-insensitive comparison of the names of two nodes.
int32 compareNames(const FFileArchiveNode& left, const FFileArchiveNode& right)
{
    String rightName;
    right.getName(rightName);
    return left.compareName(rightName);
}

} // namespace

FFileArchiveNode::FFileArchiveNode()
{
    // The list owns the references handed to addChild, so removing a link also releases the child.
    m_children.setOwnership(CmContainer::kOwned);
}

FFileArchiveNode::~FFileArchiveNode()
{
    m_children.removeAll();
}

bool FFileArchiveNode::isEqual(const CmObject* other) const
{
    if (!other || !other->isTypeOf("FFileArchiveNode", true))
        return false;
    auto* node = static_cast<const FFileArchiveNode*>(other);
    return node->isFolder() == isFolder() && compareNames(*this, *node) == 0;
}

int32 FFileArchiveNode::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("FFileArchiveNode", true))
        return CmObject::compare(other);
    auto* node = static_cast<const FFileArchiveNode*>(other);
    // The kind decides before the name: a folder z comes before a file a.
    if (isFolder() != node->isFolder())
        return isFolder() ? -1 : 1;
    int32 result = compareNames(*this, *node);
    return result < 0 ? -1 : result > 0 ? 1
                                        : 0;
}

void FFileArchiveNode::addChild(FFileArchiveNode* child)
{
    child->m_parent = this;
    m_children.append(child);
}

void FFileArchiveNode::removeChild(FFileArchiveNode* child)
{
    // The search goes by isEqual, so the child removed is the first of the same kind and name,
    // which need not be the very object passed in.
    if (CmILink* held = m_children.findEqual(child))
        m_children.removeLink(held);
}

int32 FFileArchiveNode::compareName(const ConstString& name) const
{
    String own;
    getName(own);
    return own.compare(name, ConstString::kIgnoreCase);
}

FFileArchiveNode* FFileArchiveNode::findChild(const String& name) const
{
    for (CmILink* link = m_children.head(); link; link = link->nextLink()) {
        auto* child = static_cast<FFileArchiveNode*>(link);
        // Deleted children match as well; a caller that wants live entries must test isDeleted.
        if (child->compareName(name) == 0)
            return child;
    }
    return nullptr;
}

void FFileArchiveNode::setContentFile(FNPath* file)
{
    m_contentFile = adoptRef(file);
}

void FFileArchiveNode::getPath(FPath& out) const
{
    uint16 kind = isFolder() ? FPath::kFolder : FPath::kFile;
    if (!m_parent) {
        out.setPath(u"\\", kind);
        return;
    }
    String text;
    String name;
    // The walk goes upwards, so each name is put in front of the text: for b.wav in the folder a
    // it grows from \b.wav to \a\b.wav. It stops at the node without a parent, whose name is no
    // part of a path.
    for (const FFileArchiveNode* node = this; node->m_parent; node = node->m_parent) {
        node->getName(name);
        text.insertAt(0, name.wideText());
        text.insertAt(0, u"\\");
    }
    out.setPath(text, kind);
}

} // namespace Quillmark
