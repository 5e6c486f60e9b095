#pragma once

#include "ui/graphics/types/UColor.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

// The client area of a stand-alone program's frame window, behind its document windows: it
// fills the frame's client area and paints the MDI background, one colour for every MDI
// client of the process.
class UMdiClientView : public UView {
    QM_CLASS(UMdiClientView, UView)
public:
    // The MDI background until one is set: the system's application workspace grey.
    static constexpr uint32 kDefaultBackground = 0xFFABABAB;

    explicit UMdiClientView(const URect& frame);

    static const UColor& getBackground();
    // Every MDI client paints the colour from now on; the caller repaints the clients.
    static void setBackground(const UColor& colour);

    bool drawBackground(const URect& update) override;
};

} // namespace Quillmark
