#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/view/UView.h"

namespace Quillmark {
class UBitmap;
}

// The view of the identify splash: one bitmap, the view as large as the bitmap.
class KIV_IdentifyView : public Quillmark::UView {
    QM_CLASS(KIV_IdentifyView, UView)
public:
    explicit KIV_IdentifyView(Quillmark::UBitmap* bitmap);

    // The bitmap at the view's origin; without one the view draws as a plain view.
    bool draw(const Quillmark::URect& update) override;

private:
    Quillmark::IPtr<Quillmark::UBitmap> m_bitmap;
};
