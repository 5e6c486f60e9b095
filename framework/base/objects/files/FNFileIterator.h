#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/files/FFileIterator.h"
#include "base/objects/files/FNPath.h"

#include <vector>

namespace platform {
struct FolderEntry;
}

namespace Quillmark {

// Lists one folder on disk, in name order (letter case ignored first), without "." and
// "..". Each entry is the folder's path descended by the entry's name: a folder (FPath::kFolder),
// a file (FPath::kFile), or a link (FPath::kLink: a symbolic link, or a shell link, whose name ends in
// ".lnk" in any letter case), which walkers and recursive operations do not follow. Names
// starting with a dot are marked hidden. The listing is read when the iterator starts and
// at each rewind.
class FNFileIterator : public FFileIterator {
    QM_CLASS(FNFileIterator, FFileIterator)
public:
    // Unless skipTypeDetection, each entry gets its file type from its extension.
    FNFileIterator(FPath* folder, uint8 option, bool skipTypeDetection);
    // Lists nothing until setListedFolder gives it a folder.
    FNFileIterator();
    ~FNFileIterator() override;

    // The entry the iterator stands on, or null at the end.
    FPath* current() override;
    // The entry the iterator stands on, then moves on; null at the end.
    FPath* next() override;
    void rewind() override;
    // A new iterator over the same folder with the same options, from the start.
    [[nodiscard]] CmObject* clone() const override;

    uint8 getOption() const { return m_option; }
    // Lists folder from now on, with the options of the first constructor, from the start.
    void setListedFolder(FPath* folder, uint8 option, bool skipTypeDetection);

private:
    FNPath m_current;
    uint8 m_option = 0;
    bool m_skipTypeDetection = false;
    FNPath* m_nativeFolder = nullptr;
    std::vector<platform::FolderEntry> m_entries;
    size_t m_index = 0;
};

} // namespace Quillmark
