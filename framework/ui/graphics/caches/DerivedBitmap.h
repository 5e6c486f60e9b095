#pragma once

#include "ui/graphics/types/UColor.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {

class UBitmap;

// One derived bitmap that an owner draws, remade when its parameters change: the owner
// writes the target size or the parameters and clears made, and the next getBitmap
// gives the old result back to the cache and makes a new one.
class DerivedBitmap {
public:
    enum Kind : int32 {
        kScale = 0,
        kWeave = 1,
        kDesaturate = 2,
        kColorize = 3,
        kTint = 4,
        kAdjust = 5,
    };

    // The target size starts as the source's.
    DerivedBitmap(UBitmap* source, int32 kind);
    virtual ~DerivedBitmap();
    DerivedBitmap(const DerivedBitmap&) = delete;
    DerivedBitmap& operator=(const DerivedBitmap&) = delete;

    // The bitmap to draw, borrowed: the result once made, else the source when it already
    // has the target size, else a result made now.
    UBitmap* getBitmap();
    // The derivation of the kind with these parameters; a new reference, or null.
    virtual OPtr<UBitmap> make();
    // A different source drops the result; size and made stay.
    void setSource(UBitmap* source);

    UBitmap* getSource() const { return m_source.get(); }
    int32 getKind() const { return m_kind; }

    int32 width = 0;
    int32 height = 0;
    bool made = false;
    int32 scaleMode = 1;
    int32 weaveMode = 0;
    int32 left = 0;
    int32 top = 0;
    int32 right = 0;
    int32 bottom = 0;
    float grayFactor = 0;
    float alphaFactor = 0;
    UColor colorizeColor = UColor(kYellow);
    int32 colorizeMode = 1;
    UColor tintColor;
    float tintFactor = 0;
    int32 hue = 0;
    int32 saturation = 0;
    int32 luminance = 0;

private:
    IPtr<UBitmap> m_source;
    int32 m_kind;
    IPtr<UBitmap> m_result;
};

} // namespace Quillmark
