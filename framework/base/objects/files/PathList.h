#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/IPathList.h"

#include <vector>

namespace Quillmark {

// The paths a file selection handed out, each held by one reference.
class PathList : public FObject, public IPathList {
    QM_CLASS(PathList, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit PathList(std::vector<IPtr<FNPath>> paths)
        : m_paths(std::move(paths))
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override;

    int32 getCount() override { return int32(m_paths.size()); }
    IPathAccess* getPath(int32 index) override;

private:
    std::vector<IPtr<FNPath>> m_paths;
};

} // namespace Quillmark
