#pragma once

#include "ui/graphics/interfaces/IBitmap.h"
#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class BitmapPixelAccess;
class FPath;
class FStream;
class IByteStream;
class UColor;
class UDrawDevice;

namespace Graphics {
class IBitmapFilter;
class IDrawDevice;
}

// The framework's image object: one reference to a back-end bitmap (its image) with the
// image's size and an opacity by which it is drawn. A bitmap without an image is invalid:
// its size is 0 and it draws nothing. Images are made, loaded and drawn through the
// process-wide graphics factory; effects run the back end's filters.
class UBitmap : public CmObject {
    QM_CLASS(UBitmap, CmObject)
public:
    // Bits per pixel of every bitmap.
    static constexpr int32 kDepth = 32;
    // A picture file larger than this is not read (a line on the debugging output names it).
    static constexpr int64 kMaxFileBytes = 64 << 20;

    UBitmap() = default;
    // Keeps a reference to the image.
    explicit UBitmap(Graphics::IBitmap* image);
    // The image of a file, an archive entry or a URL (loadImage); invalid when it fails.
    explicit UBitmap(FPath& path);
    // The image decoded from the stream; a compression stream is read whole first.
    explicit UBitmap(IByteStream* stream);
    // A new transparent image of the size when both sides are above 0; a non-zero option
    // goes to the image's options.
    UBitmap(const Point& size, uint32 option);
    // A new image with the other bitmap drawn into it whole, its opacity then in the
    // pixels (opacity 1.0).
    UBitmap(const UBitmap& other);
    UBitmap& operator=(const UBitmap&) = delete;

    // Answers the image for its interface id.
    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UBitmap(*this); }

    virtual bool isValid() const { return m_image; }
    // Borrowed; null when invalid.
    virtual Graphics::IBitmap* getImage() const { return m_image.get(); }
    virtual int32 getWidth() const { return m_size.x; }
    virtual int32 getHeight() const { return m_size.y; }
    virtual int32 getDepth() const { return kDepth; }
    virtual UBitmap* getResolvedBitmap() { return this; }
    virtual UBitmap* getUnderlyingBitmap() { return this; }
    // Once: every pixel of exactly the colour becomes transparent black.
    virtual void makeColorTransparent(const UColor& color);
    // Draws the source's rectangle into this bitmap's destination rectangle in the mode.
    virtual bool copyFrom(UBitmap& source, const Rect& sourceRect, const Rect& destination, int16 mode);
    // A new bitmap holding the rectangle, or null (empty rectangle, no image).
    [[nodiscard]] virtual UBitmap* copyRegion(const Rect& rect);
    // Modes 3 and 8 first make white transparent (once); 5 and 8 draw greyed out.
    virtual bool draw(UDrawDevice& device, const Rect& source, const Rect& destination, int16 mode);
    virtual void getOffset(Point& offset) { offset = Point(0, 0); }
    // Mode 1 averages areas, mode 0 does so in at most two steps, other modes stretch.
    [[nodiscard]] virtual UBitmap* createScaled(int32 width, int32 height, int32 mode);
    virtual bool drawAlpha(UDrawDevice& device, const Rect& source, const Rect& destination, double opacity);

    double getOpacity() const { return m_opacity; }
    void setOpacity(double opacity) { m_opacity = opacity; }

    // The image of a path: an entry of a mounted archive, a "file" URL, or whatever the
    // bitmap factory reads; one reference for the caller, or null.
    [[nodiscard]] static Graphics::IBitmap* loadImage(FPath& path);

    // Writes the image into the file in the format of the path's file type through the
    // back end's codec (options, may be null, go to its encoder); false, and no file made,
    // without an image or a codec that writes the format.
    bool saveToFile(FPath& path, FUnknown* options = nullptr);
    // Writes the image into the stream in the format of the stream's file type; the stream
    // then stands after what was written. False, the stream untouched, without a codec that
    // writes the format or without an image.
    bool saveToStream(FStream& stream, FUnknown* options = nullptr);
    // Runs the filter on the image and takes its result as the image.
    bool applyFilter(Graphics::IBitmapFilter* filter);
    // A new bitmap of the filter's result with this bitmap's opacity, or null.
    [[nodiscard]] UBitmap* applyFilterToCopy(Graphics::IBitmapFilter* filter);

    bool tint(const UColor& color, float factor);
    // The factor is the percent's remainder by 101 (its sign kept) in hundredths.
    bool tintPercent(const UColor& color, int32 percent);
    bool desaturate(float grayFactor, float alphaFactor);
    [[nodiscard]] UBitmap* desaturatedCopy(float grayFactor, float alphaFactor);
    // Hue in degrees, saturation and luminance in percent.
    bool adjustHSL(int32 hue, int32 saturation, int32 luminance);
    bool mirror(int32 horizontal, bool vertical);
    [[nodiscard]] UBitmap* mirroredCopy(int32 horizontal, bool vertical);
    [[nodiscard]] UBitmap* rotatedCopy(float degrees, bool extend);

    // Mode 1 recolours visible pixels keeping their alpha, mode 2 also scales their alpha
    // by the colour's, any other mode makes every pixel the colour. False without image.
    bool colorize(const UColor& color, int32 mode);
    // Every pixel transparent black.
    bool clearPixels();
    // Every alpha times the factor (0 to 1), truncated.
    void scaleAlpha(double factor);

private:
    void setImage(Graphics::IBitmap* image);
    // Gives the filter the image and takes what it answers into result (null when it
    // answers no bitmap); false without image or filter, or when the filter answers nothing.
    bool runFilter(Graphics::IBitmapFilter* filter, OPtr<Graphics::IBitmap>& result);
    // Calls visit(access, pixel) for every pixel under a straight write lock.
    template<class Visit>
    void forEachPixel(Visit visit);
    // The filter made by make from the process's filter factory, run in place or on a copy.
    template<class Make>
    bool applyMadeFilter(Make make);
    template<class Make>
    [[nodiscard]] UBitmap* copyWithMadeFilter(Make make);
    // Draw and drawAlpha on a back-end device.
    bool drawOn(Graphics::IDrawDevice* backEnd, const Rect& source, const Rect& destination, int16 mode);
    bool drawAlphaOn(Graphics::IDrawDevice* backEnd, const Rect& source, const Rect& destination, double opacity);
    bool drawDisabled(Graphics::IDrawDevice* backEnd, const Rect& source, const Rect& destination);
    [[nodiscard]] UBitmap* createStretched(int32 width, int32 height);

    double m_opacity = 1.0;
    IPtr<Graphics::IBitmap> m_image;
    Point m_size;
    bool m_transparencyApplied = false;
};

} // namespace Quillmark
