#pragma once

#include "base/preferences/FDefaultPool.h"
#include "base/preferences/IDefaultPoolFile.h"

namespace Quillmark {

// A preference pool with a settings file of its own, for components that keep their
// settings apart from "Defaults" (the module cache). Made by class id, a new pool each time.
class FFileDefaultPool : public FDefaultPool, public IDefaultPoolFile {
    QM_CMOBJECT_CLASS(FFileDefaultPool, FDefaultPool)
    QM_REFCOUNT_METHODS(FDefaultPool)
public:
    FFileDefaultPool() = default;

    tresult queryInterface(const FUID& iid, void** obj) override;

    bool load(const char16* fileName, const char8* rootName) override;
    bool save(const char16* fileName, const char8* rootName) override;
};

} // namespace Quillmark
