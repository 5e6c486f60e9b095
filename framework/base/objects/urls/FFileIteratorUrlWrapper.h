#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/files/FFileIterator.h"
#include "base/objects/files/FNPath.h"

namespace Quillmark {

class FFileSystem;

// Lists a folder of a mounted volume under the volume's own prefix (scheme, ":\\" and
// key): the volume's file system lists the path inside the volume, and each entry comes
// back as the prefix followed by the entry's inner path.
class FFileIteratorUrlWrapper : public FFileIterator {
    QM_CLASS(FFileIteratorUrlWrapper, FFileIterator)
public:
    // listedFolder is the folder as the caller named it, innerFolder the same folder
    // inside the volume.
    FFileIteratorUrlWrapper(FFileSystem& volume, FPath* listedFolder, FPath* innerFolder, const ConstString& prefix);
    FFileIteratorUrlWrapper(const FFileIteratorUrlWrapper& other);

    FPath* current() override;
    FPath* next() override;
    // Nothing: the inner listing is not restarted.
    void rewind() override;
    // Shares the inner folder and the inner iterator.
    [[nodiscard]] CmObject* clone() const override;

private:
    FPath* translate(FPath* inner);

    FNPath m_result;
    IPtr<FPath> m_innerFolder;
    String m_prefix;
    IPtr<FFileIterator> m_inner;
};

} // namespace Quillmark
