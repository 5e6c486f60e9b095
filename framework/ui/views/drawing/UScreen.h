#pragma once

#include "ui/graphics/devices/UPhysicalDrawDevice.h"

namespace Quillmark {

class URect;
class UWindow;

// The physical draw device that draws on a window, or on a native drawing context that
// the platform hands over, for one paint. On a window it draws through the back-end
// device that the window keeps across paints, made on the first paint; while it lives the
// window draws its views on it.
class UScreen : public UPhysicalDrawDevice {
    QM_CLASS(UScreen, UPhysicalDrawDevice)
public:
    // window, context and update may each be null; update limits the drawing.
    UScreen(UWindow* window, void* context, const URect* update);
    // Shares the back end and the window.
    UScreen(const UScreen& other) = default;
    // A back end that lost its target makes the window drop its kept device, so that the
    // next paint makes a new one.
    ~UScreen() override;

    [[nodiscard]] CmObject* clone() const override { return new UScreen(*this); }

    UWindow* getScreenWindow() const { return m_window; }

private:
    // A device of the graphics factory for the context or the window; null when there is
    // none.
    Graphics::IDrawDevice* createBackEnd(void* context, const URect* update);

    UWindow* m_window = nullptr;
};

} // namespace Quillmark
