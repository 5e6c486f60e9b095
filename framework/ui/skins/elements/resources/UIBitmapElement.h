#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/elements/resources/UIResElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"

namespace Quillmark {

class Rect;
class SkinAttributeReader;

// A bitmap resource: an image file, or a part of another bitmap resource.
class UIBitmapElement : public UIKindedElement<UIBitmapElement, UIResElement, UIElementKind::Bitmap> {
public:
    // The image marker of the binary form: "RBMP" as a little-endian integer.
    static constexpr int32 kImageMarker = 0x504D4252;

    UIBitmapElement() = default;
    // A bitmap resource made at run time.
    UIBitmapElement(const char8* name, const String& path);

    // The resource's attributes, then "mask", "colorize", "alpha" and "group"; drops the
    // loaded image so that the next request loads it again.
    void readAttributes(const XmlTagAttributes& list) override;
    // Alpha as "#%02X", empty when not given; group as its words.
    void writeAttributes(CmArray& list) const override;
    // Path, alpha and the image marker. An element written with its image cannot be read
    // back: the read fails at the marker.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    // Holds image (null allowed) in place of the loaded one.
    void setImage(UBitmap* newImage)
    {
        image = newImage;
        loadedPixels = nullptr;
    }
    // Whether the data text holds "reference": a section that draws through its source.
    bool isReference() const;
    // Whether the data text holds "temporary": the image is released after preloading.
    bool isTemporary() const;

    FString mask;
    FString colorize;
    // Overall opacity 0 to 255; -1 when not given.
    int16 alpha = -1;
    // Colour-group membership flags (beside alpha, so that the two share a word).
    uint32 group = 0;
    // The loaded image, filled on first use.
    IPtr<UBitmap> image;
    // The pixels of the image's root as loaded, kept when a colour transform first changes
    // them so that every later request starts from them again.
    IPtr<UBitmap> loadedPixels;

protected:
    // Four int32: left, top, right, bottom; false at the first that cannot be read.
    static bool readRectFields(FStreamer& stream, Rect& rect);
    static bool writeRectFields(FStreamer& stream, const Rect& rect);
    // The rectangle of the attribute name written "x, y, width, height" into rect; false,
    // with rect unchanged, when the attribute is absent or not such a size.
    static bool readSizeRect(const SkinAttributeReader& attributes, const char8* name, Rect& rect);
};

} // namespace Quillmark
