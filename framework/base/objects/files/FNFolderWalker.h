#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/files/FNFileIterator.h"

#include <deque>
#include <vector>

namespace Quillmark {

// Visits every file and folder below its start folders, depth first: a folder's entries
// come in name order, and each subfolder is visited, in the same order, before the
// folders that follow its parent. Hidden folders and symbolic links are produced but not
// entered.
class FNFolderWalker {
public:
    explicit FNFolderWalker(FNPath* startFolder);
    FNFolderWalker(const FNFolderWalker&) = delete;
    FNFolderWalker& operator=(const FNFolderWalker&) = delete;

    // The next entry, owned by the walker and valid until the next call; null at the end.
    FNPath* next();
    // Starts again from the start folders.
    void reset();

private:
    std::vector<IPtr<FNPath>> m_starts;
    std::deque<IPtr<FNPath>> m_pending;
    OPtr<FNFileIterator> m_iterator;
    IPtr<FNPath> m_visiting;
    // Where the subfolders of the folder being listed go in m_pending, so that they keep
    // their listing order.
    size_t m_insertAt = 0;
};

} // namespace Quillmark
