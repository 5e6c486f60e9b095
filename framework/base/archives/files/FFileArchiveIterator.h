#pragma once

#include "base/objects/files/FPath.h"
#include "base/objects/files/FFileIterator.h"

namespace Quillmark {

class CmILink;
class FFileArchiveNode;

// Lists the entries of one folder of a file archive in the order they were added, leaving
// out deleted entries. The paths are the entries' paths inside the archive.
class FFileArchiveIterator : public FFileIterator {
    QM_CLASS(FFileArchiveIterator, FFileIterator)
public:
    // Over the children of node, which the archive keeps alive while the iterator lives;
    // folder (referenced) is the path it was asked for.
    FFileArchiveIterator(FFileArchiveNode& node, FPath* folder);

    FPath* current() override;
    FPath* next() override;
    void rewind() override;

    // Lists the same folder from its start.
    [[nodiscard]] CmObject* clone() const override;

private:
    FFileArchiveNode& m_node;
    // The child answered last; null before the first.
    CmILink* m_child = nullptr;
    bool m_atEnd = false;
    FPath m_path;
};

} // namespace Quillmark
