#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmILink.h"
#include "base/objects/containers/CmILinkedList.h"

namespace Quillmark {

class ConstString;
class FNPath;
class FPath;
class String;

// One entry of a file archive's tree: a folder with its children, or a file whose data
// lies in the archive stream. The derived archive's node class knows where; the node here
// keeps the tree and the state of changes made since the archive was read: deleted, or
// replaced by a native file.
class FFileArchiveNode : public CmILink {
    QM_META_CLASS(FFileArchiveNode, CmILink)
public:
    enum Flags : int32 {
        kDeleted = 1,
        // The entry's data lives in a native file (the content file or the cache file).
        kReplaced = 2,
        // The entry is stored as it is, never compressed.
        kStoreUncompressed = 4,
    };

    FFileArchiveNode();
    FFileArchiveNode(const FFileArchiveNode&) = delete;
    ~FFileArchiveNode() override;

    // Another node of the same kind whose name matches ignoring letter case.
    bool isEqual(const CmObject* other) const override;
    // Folders before files, then names ignoring letter case.
    int32 compare(const CmObject* other) const override;
    [[nodiscard]] CmObject* clone() const override = 0;

    virtual bool isFolder() const = 0;
    virtual void getTitle(String& out) const = 0;
    virtual void getName(String& out) const = 0;
    // The node's name against name, ignoring letter case, as ConstString::compare answers.
    // Here through a copy from getName; a node that keeps its name compares it in place.
    virtual int32 compareName(const ConstString& name) const;
    virtual void setName(const char16* name) = 0;
    // Where the entry's data starts in the archive stream.
    virtual int64 getOffset() const = 0;
    // The bytes the entry takes in the archive stream, and the bytes it decodes to.
    virtual int64 getStoredSize() const = 0;
    virtual int64 getSize() const = 0;

    FFileArchiveNode* getParent() const { return m_parent; }
    const CmILinkedList& getChildren() const { return m_children; }
    // Takes over the caller's reference to child.
    void addChild(FFileArchiveNode* child);
    // Removes and releases the first child equal to child.
    void removeChild(FFileArchiveNode* child);
    // The first child of that name, ignoring letter case; null when none.
    FFileArchiveNode* findChild(const String& name) const;

    int32 getFlags() const { return m_flags; }
    bool isDeleted() const { return m_flags & kDeleted; }
    bool isReplaced() const { return m_flags & kReplaced; }
    void setFlag(int32 flag) { m_flags |= flag; }

    FNPath* getContentFile() const { return m_contentFile; }
    // Takes over the caller's reference; the old file is released.
    void setContentFile(FNPath* file);

    // The names of the ancestors from the root down, each followed by "\", as the folder,
    // the node's name as the name and its kind: a file b.wav in the top folder a gives
    // \a\b.wav.
    void getPath(FPath& out) const;

private:
    FFileArchiveNode* m_parent = nullptr;
    CmILinkedList m_children;
    int32 m_flags = 0;
    OPtr<FNPath> m_contentFile;
};

} // namespace Quillmark
