#pragma once

#include "ui/controls/images/UImage.h"

namespace Quillmark {

// A nine-patch by the margins: the corners unscaled, the edges and the centre repeated.
class UTiledMarginImage : public UImage {
    QM_CLASS(UTiledMarginImage, UImage)
public:
    // Margins that add up to 0 become 18 on every side.
    UTiledMarginImage(const URect& frame, UBitmap* bitmap, int32 type, const URect& margins);
    UTiledMarginImage(const UTiledMarginImage& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UTiledMarginImage(*this); }

    bool drawBackground(const URect& update) override;
    // Updates the client area and redraws the whole view, so every resize redraws all.
    void updateClientRect() override;

    const URect& getMargins() const { return m_margins; }
    int32 getType() const { return m_type; }

private:
    int32 m_type;
    URect m_margins;
};

} // namespace Quillmark
