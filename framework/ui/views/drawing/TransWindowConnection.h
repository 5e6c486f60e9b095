#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

class UOverlayWindow;
class UWindow;

// Records which overlay window the rubber bands over a window share. Holds neither
// pointer's reference: the bands hold the overlay's.
class TransWindowConnection : public CmObject {
    QM_CLASS(TransWindowConnection, CmObject)
public:
    TransWindowConnection(UWindow* window, UOverlayWindow* overlay)
        : m_window(window)
        , m_overlay(overlay)
    {
    }
    TransWindowConnection(const TransWindowConnection& other) = default;
    TransWindowConnection& operator=(const TransWindowConnection&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new TransWindowConnection(*this); }

    UWindow* getWindow() const { return m_window; }
    UOverlayWindow* getOverlay() const { return m_overlay; }

private:
    UWindow* m_window;
    UOverlayWindow* m_overlay;
};

} // namespace Quillmark
