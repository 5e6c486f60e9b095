/*
 * Declares an adapter that offers a native FFileIterator through the IFileIterator interface.
 */
#pragma once

#include "base/core/FObject.h"
#include "base/core/OPtr.h"
#include "base/services/FFileIterator.h"
#include "ui/platform/IFileIterator.h"

namespace Quillmark {

// The folder listing of the native file system behind IFileIterator.
class FileIteratorAdapter : public FObject, public IFileIterator {
    QM_CLASS(FileIteratorAdapter, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // The class id is the interface's id, so a caller that knows the interface alone can still
    // name this class.
    static constexpr FUID cid = IFileIterator::iid;

    tresult queryInterface(const FUID& iid, void** obj) override;

    tresult open(IPathAccess* path, int32 flags) override;
    IPathAccess* next() override;
    tresult restart() override;

private:
    OPtr<FFileIterator> m_iterator;
};

} // namespace Quillmark
