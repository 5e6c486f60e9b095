#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class UWindowComposerController;

// The place of a composed window: at its first attach it asks its controller to compose
// the panes into its client area and shows the result, attached on all sides. It holds a
// reference to the controller.
class UWindowComposerView : public UView {
    QM_CLASS(UWindowComposerView, UView)
public:
    static constexpr uint32 kBuilt = 0x1;

    UWindowComposerView(const URect& size, UWindowComposerController* controller);
    UWindowComposerView(const UWindowComposerView& other);
    UWindowComposerView& operator=(const UWindowComposerView&) = delete;
    ~UWindowComposerView() override;

    [[nodiscard]] CmObject* clone() const override { return new UWindowComposerView(*this); }

    bool attached(UView* parent) override;

    UWindowComposerController* getController() const { return m_controller.get(); }
    uint32 getBuiltFlags() const { return m_builtFlags; }

private:
    IPtr<UWindowComposerController> m_controller;
    uint32 m_builtFlags = 0;
};

} // namespace Quillmark
