#pragma once

#include "base/core/object/IPtr.h"
#include "ui/application/popups/UPopupWindow.h"

namespace Quillmark {

class UBitmap;

// A floating picture of what the user drags (the header cell of a column being moved, the
// image of a drag and drop): a popup that never takes the activation, shows its image with
// the image's own alpha, is moved along with the mouse and takes no drops, so a drag loop
// looks through it.
class UDragImageWindow : public UPopupWindow {
    QM_CLASS(UDragImageWindow, UPopupWindow)
public:
    // Makes the drop targets show the image of a framework drag in a drag image window.
    static void installForDrops();

    // Hidden, over the screen rectangle; the window holds a reference to image.
    UDragImageWindow(const URect& screenFrame, UBitmap* image);
    UDragImageWindow(const UDragImageWindow& other);
    [[nodiscard]] CmObject* clone() const override { return new UDragImageWindow(*this); }

    // Shown, it takes no drops.
    bool show() override;
    // The image at the top left of the client area.
    bool paint(const URect& update) override;

    UBitmap* getImage() const { return m_image; }

private:
    IPtr<UBitmap> m_image;
};

} // namespace Quillmark
