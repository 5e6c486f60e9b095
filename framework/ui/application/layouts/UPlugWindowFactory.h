#pragma once

#include "base/core/object/IPtr.h"
#include "ui/application/layouts/IPlugWindowFactory.h"
#include "ui/application/layouts/UWindowFactory.h"

namespace Quillmark {

// The window factory of another module inside the window manager: it forwards to the
// remote factory, which it references while it lives. Its windows are those whose class
// name equals the factory id.
class UPlugWindowFactory : public UWindowFactory {
    QM_CLASS(UPlugWindowFactory, UWindowFactory)
public:
    explicit UPlugWindowFactory(IPlugWindowFactory* remote);

    IPlugWindowFactory* getRemote() const { return m_remote.get(); }

    String getFactoryId() override;
    bool ownsWindow(UWindow* window) override;
    bool mayCloseWindow(UWindow* window, int64 context) override;
    UWindow* createWindow(int64 context) override;
    // The window's attributes, only for a window that may close.
    bool storeWindowState(UWindow* window, FAttributes* tree, int64 context) override;

private:
    IPtr<IPlugWindowFactory> m_remote;
};

} // namespace Quillmark
