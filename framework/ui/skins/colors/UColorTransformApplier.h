#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class IColorTransform;
class IColorTransformProvider;
class UBitmap;
class UIBitmapElement;
class UIColorElement;
class UIDescription;
class UColorTransform;
class UIWizard;

// Recolours a loaded skin with a host's colour transforms: the bitmap resources and the
// scheme colours whose group word shares a bit with a transform's group mask take its hue,
// saturation and luminance change, or the parts of it that their group word names, and the
// default scheme is read again from the recoloured colours.
//
// Every request starts from the skin as loaded: the pixels and colours a transform first
// touches are kept, and the next request puts them back before it applies its transforms,
// so a request applied twice leaves the same skin as applied once.
class UColorTransformApplier {
public:
    UColorTransformApplier(UIWizard& wizard, IColorTransformProvider& provider);

    // Applies every enabled transform of the provider to the skin of wizard; false when the
    // provider cannot tell its count, has none, or there is no skin.
    static bool apply(UIWizard& wizard, IColorTransformProvider* provider);

    // Filters the bitmap's root (the bitmap it draws from) with the transform's change.
    static bool applyToBitmap(IColorTransform& transform, UBitmap& bitmap);
    // Copies the source's root whole into the target, then filters the target.
    static bool applyToBitmap(IColorTransform& transform, UBitmap& target, UBitmap& source);

    // The change an element of the group word takes from the transform, into effective:
    // the whole change when the word names no components, else only the named components,
    // scaled.
    static void makeEffective(IColorTransform& transform, uint32 group, UColorTransform& effective);

private:
    bool run();
    void restoreLoadedState(UIDescription& description);
    void transformBitmap(UIDescription& description, UIBitmapElement& element, IColorTransform& transform);
    void transformColor(UIColorElement& element, IColorTransform& transform);

    UIWizard& m_wizard;
    IColorTransformProvider& m_provider;
};

} // namespace Quillmark
