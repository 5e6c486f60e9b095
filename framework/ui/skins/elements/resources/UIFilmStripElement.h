#pragma once

#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A bitmap of equal frames.
class UIFilmStripElement : public UIKindedElement<UIFilmStripElement, UIBitmapElement, UIElementKind::FilmStrip> {
public:
    // "framealign" words.
    static const SkinWord kFrameAlign[];
    // The interval of a strip that gives none, or none above 0.
    static constexpr int32 kDefaultInterval = 100;

    UIFilmStripElement() = default;

    // The bitmap's attributes, then "framecount", "defaultframe", "framealign" and
    // "interval".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The bitmap form, then frame count, default frame, alignment and interval.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;
    bool isValid() const override;

    int32 frameCount = 0;
    int32 defaultFrame = 0;
    // 0 vertical, 1 horizontal.
    int32 frameAlign = 0;
    int32 interval = kDefaultInterval;
};

} // namespace Quillmark
