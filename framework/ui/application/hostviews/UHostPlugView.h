#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/application/hostviews/HostViewEmbedding.h"
#include "ui/application/hostviews/IEmbeddableView.h"
#include "ui/application/hostviews/IEmbeddingFrame.h"

namespace Quillmark {

class UView;

// A framework view that the host shows inside one of its own windows through the current
// embedding interface. The parent handle is taken as a native window of the display (an X
// window id), or without a display as an offscreen window's handle; the platform type is
// not examined. Inside a plug-in module keys and the focus go through the application
// controller, so that they reach the key handlers when no framework window has the focus.
class UHostPlugView : public CmObject, public IEmbeddableView {
    QM_CLASS(UHostPlugView, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // Holds a reference to view.
    explicit UHostPlugView(UView* view);
    UHostPlugView(const UHostPlugView& other);
    UHostPlugView& operator=(const UHostPlugView&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UHostPlugView(*this); }

    void setResizable(bool resizable) { m_resizable = resizable; }
    // Asks the host's frame for the new size; its answer, or kResultFalse without a frame.
    virtual tresult requestResize(Rect* rect);
    // The view, with the reference held here passing to the caller.
    [[nodiscard]] UView* takeView() { return m_embedding.takeView(); }
    UView* getView() const { return m_embedding.getView(); }

    // IEmbeddableView
    tresult supportsPlatformType(const char8*) override { return kResultOk; }
    tresult attached(void* parent, const char8* type) override;
    tresult removed() override { return m_embedding.remove(); }
    tresult onWheel(float distance) override;
    tresult onKeyDown(char16 key, int16 keyCode, int16 modifiers) override;
    tresult onKeyUp(char16 key, int16 keyCode, int16 modifiers) override;
    tresult getSize(Rect* size) override { return m_embedding.getSize(size); }
    tresult onSize(Rect* newSize) override { return m_embedding.setSize(newSize); }
    tresult onFocus(bool state) override;
    tresult setFrame(IEmbeddingFrame* frame) override;
    tresult canResize() override { return m_resizable ? kResultOk : kResultFalse; }
    tresult constrainSize(Rect*) override { return canResize(); }

private:
    tresult onKey(char16 key, int16 keyCode, int16 modifiers, bool down);

    HostViewEmbedding m_embedding;
    IPtr<IEmbeddingFrame> m_frame;
    bool m_resizable = false;
};

} // namespace Quillmark
