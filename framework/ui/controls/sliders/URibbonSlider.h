#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/sliders/USlider.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"

namespace Quillmark {

// A slider whose track is the frame of a film strip that the value picks, running through
// the strip cycles times over the range (once for 0 or less), with an optional handle
// bitmap drawn at the handle's place.
//
// The slider holds a reference to the film strip and to the handle bitmap.
class URibbonSlider : public USlider {
    QM_CLASS(URibbonSlider, USlider)
public:
    URibbonSlider(const URect& frame, int32 style, UValue* value, UFilmStrip* ribbon, int32 cycles, UBitmap* handle);
    URibbonSlider(const URibbonSlider& other) = default;
    URibbonSlider& operator=(const URibbonSlider&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new URibbonSlider(*this); }

    void drawTrack(UDrawPort& port, const URect& update) override;
    void drawHandle(UDrawPort& port, const URect& handle) override;

    // The film-strip frame shown for a display position; -1 without a film strip.
    int32 frameIndexFor(float position) const;

    UFilmStrip* getRibbon() const { return m_ribbon.get(); }
    UBitmap* getHandleBitmap() const { return m_handleBitmap.get(); }
    int32 getCycles() const { return m_cycles; }

private:
    IPtr<UFilmStrip> m_ribbon;
    IPtr<UBitmap> m_handleBitmap;
    int32 m_cycles = 0;
};

} // namespace Quillmark
