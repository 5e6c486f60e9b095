#pragma once

#include "ui/graphics/UBitmap.h"

namespace Quillmark {

class UPoint;

// A bitmap that forwards to another one (its delegate), which may be exchanged later. Its
// own image stays null; without a delegate it is invalid, measures 0 and draws nothing.
class UDelegatedBitmap : public UBitmap {
    QM_CLASS(UDelegatedBitmap, UBitmap)
public:
    // Keeps a reference to the delegate and takes its opacity.
    explicit UDelegatedBitmap(UBitmap* delegate);

    // A new delegated bitmap on the same delegate with this one's opacity.
    [[nodiscard]] CmObject* clone() const override;

    bool isValid() const override;
    Graphics::IBitmap* getImage() const override;
    int32 getWidth() const override;
    int32 getHeight() const override;
    int32 getDepth() const override;
    UBitmap* getResolvedBitmap() override { return this; }
    UBitmap* getUnderlyingBitmap() override { return m_delegate.get(); }
    void makeColorTransparent(const UColor& color) override;
    bool copyFrom(UBitmap& source, const Rect& sourceRect, const Rect& destination, int16 mode) override;
    [[nodiscard]] UBitmap* copyRegion(const Rect& rect) override;
    bool draw(UDrawDevice& device, const Rect& source, const Rect& destination, int16 mode) override;
    void getOffset(Point& offset) override { offset = Point(0, 0); }
    bool drawAlpha(UDrawDevice& device, const Rect& source, const Rect& destination, double opacity) override;
    // The delegate's scaled copy, or null.
    [[nodiscard]] UBitmap* createScaledDelegate(const UPoint& size, int32 mode);

    // Keeps a reference to the new delegate, releases the old one and, when there is a new
    // one, takes its opacity.
    void setDelegate(UBitmap* delegate);
    UBitmap* getDelegate() const { return m_delegate.get(); }

protected:
    ~UDelegatedBitmap() override = default;

private:
    IPtr<UBitmap> m_delegate;
};

} // namespace Quillmark
