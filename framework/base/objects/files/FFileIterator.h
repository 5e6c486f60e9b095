#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FPath;

// Walks the entries of one folder of a file system. The paths it answers belong to the
// iterator and stay valid until its next call; a caller that keeps one adds a reference
// or copies it. The base lists nothing.
class FFileIterator : public CmObject {
    QM_CLASS(FFileIterator, CmObject)
public:
    // Keeps a reference to the listed folder, which may be null.
    explicit FFileIterator(FPath* folder = nullptr);
    FFileIterator(const FFileIterator&) = delete;
    FFileIterator& operator=(const FFileIterator&) = delete;
    ~FFileIterator() override;

    // The entry last answered by next, without advancing.
    virtual FPath* current();
    // The next entry, or null at the end.
    virtual FPath* next();
    // Starts the listing again.
    virtual void rewind();

    FPath* getFolder() const { return m_folder; }

protected:
    // Releases the listed folder and keeps a reference to folder.
    void setFolder(FPath* folder);

private:
    FPath* m_folder = nullptr;
};

} // namespace Quillmark
