#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/files/FFileIterator.h"

namespace Quillmark {

class FVFileSystem;

// Walks a folder of a virtual file system through the delegate's iterator and answers
// each entry as a path of the virtual file system. It must not outlive its file system.
class FVFileIterator : public FFileIterator {
    QM_CLASS(FVFileIterator, FFileIterator)
public:
    // Takes over delegateIterator (may be null: nothing is listed) and the caller's
    // reference to start, the delegate's path of folder.
    FVFileIterator(FVFileSystem& fileSystem, FPath* folder, FPath* start,
        FFileIterator* delegateIterator);
    FVFileIterator(const FVFileIterator&) = delete;
    ~FVFileIterator() override;

    FPath* current() override { return m_current; }
    FPath* next() override;
    void rewind() override;
    // Lists the same folder from its start, over a clone of the delegate's iterator.
    [[nodiscard]] CmObject* clone() const override;

private:
    FVFileSystem& m_fileSystem;
    // Declared so that the delegate's iterator goes first, then the current entry.
    OPtr<FPath> m_start;
    OPtr<FPath> m_current;
    OPtr<FFileIterator> m_delegateIterator;
};

} // namespace Quillmark
