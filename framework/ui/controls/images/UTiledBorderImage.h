#pragma once

#include "ui/controls/images/UImage.h"

namespace Quillmark {

// The frame of a nine-patch by the margins: the corners unscaled and the edges repeated;
// the centre stays undrawn.
class UTiledBorderImage : public UImage {
    QM_CLASS(UTiledBorderImage, UImage)
public:
    // Margins that add up to 0 become 18 on every side.
    UTiledBorderImage(const URect& frame, UBitmap* bitmap, int32 type, const URect& margins);
    UTiledBorderImage(const UTiledBorderImage& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UTiledBorderImage(*this); }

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
