#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/application/hostviews/HostViewEmbedding.h"
#include "ui/application/hostviews/IEmbeddableViewOld2.h"
#include "ui/application/hostviews/IEmbeddingFrameOld.h"

namespace Quillmark {

class UView;

// A framework view shown by a host through the older embedding interface: keys and the
// focus always go to the child window, the wheel and idle calls do nothing.
class UHostPlugViewObsolete : public CmObject, public IEmbeddableViewOld2 {
    QM_CLASS(UHostPlugViewObsolete, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // Holds a reference to view.
    explicit UHostPlugViewObsolete(UView* view);
    UHostPlugViewObsolete(const UHostPlugViewObsolete& other);
    UHostPlugViewObsolete& operator=(const UHostPlugViewObsolete&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UHostPlugViewObsolete(*this); }

    [[nodiscard]] UView* takeView() { return m_embedding.takeView(); }
    UView* getView() const { return m_embedding.getView(); }

    // IEmbeddableViewOld
    tresult attached(void* parent) override { return m_embedding.attach(parent, false); }
    tresult removed() override { return m_embedding.remove(); }
    tresult idle() override { return kResultOk; }
    tresult onWheel(float) override { return kResultOk; }
    tresult onKeyDown(char8 key, int16 keyCode, int16 modifiers) override;
    tresult onSize(Rect* newSize) override { return m_embedding.setSize(newSize); }
    // IEmbeddableViewOld2
    tresult onFocus(bool state) override { return m_embedding.focusWindow(state); }
    tresult getSize(Rect* size) override { return m_embedding.getSize(size); }
    tresult setFrame(IEmbeddingFrameOld* frame) override;
    tresult onKeyUp(char8 key, int16 keyCode, int16 modifiers) override;

private:
    tresult onKey(char8 key, int16 keyCode, int16 modifiers, bool down);

    HostViewEmbedding m_embedding;
    IPtr<IEmbeddingFrameOld> m_frame;
};

} // namespace Quillmark
