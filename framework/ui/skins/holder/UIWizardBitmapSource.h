#pragma once

#include "ui/graphics/skin/ISkinBitmapSource.h"

namespace Quillmark {

// The skin's bitmaps for the bitmaps that name a skin resource: the description of the
// current skin holder answers; without a current holder nothing is found.
class UIWizardBitmapSource : public ISkinBitmapSource {
public:
    // The resource's picture; with load built on demand, else only when built before.
    UBitmap* getBitmap(const char8* name, bool load) override;
    UBitmapCollection* getBitmapCollection(const char8* name) override;

    // Makes the one source the current one when none is installed.
    static void install();
};

} // namespace Quillmark
