#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/application/layouts/IPlugWindowFactory.h"

namespace Quillmark {

// A handle through which another module registers its window factories with the one
// window manager (made when needed). Made by class id IPlugWindowManager::iid; every
// creation gives a new handle.
class UPlugWindowManager : public CmObject, public IPlugWindowManager {
    QM_CLASS(UPlugWindowManager, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    UPlugWindowManager() = default;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UPlugWindowManager; }

    tresult registerFactory(IPlugWindowFactory* remote) override;
    tresult unregisterFactory(IPlugWindowFactory* remote) override;
};

} // namespace Quillmark
