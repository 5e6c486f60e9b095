#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/objects/files/FFileIterator.h"
#include "base/objects/files/IFileIterator.h"

namespace Quillmark {

// The folder listing of the native file system behind IFileIterator.
class FileIteratorAdapter : public FObject, public IFileIterator {
    QM_CLASS(FileIteratorAdapter, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr FUID cid = IFileIterator::iid;

    tresult queryInterface(const FUID& iid, void** obj) override;

    tresult open(IPathAccess* path, int32 flags) override;
    IPathAccess* next() override;
    tresult restart() override;

private:
    OPtr<FFileIterator> m_iterator;
};

} // namespace Quillmark
