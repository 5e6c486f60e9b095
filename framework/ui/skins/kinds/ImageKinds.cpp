// The rows of the images: bitmaps shown, scales, graphics, progress bars.
#include "ui/skins/model/UIElementFamilies.h"

#include "ui/skins/builders/DisplayViewBuilders.h"
#include "ui/skins/builders/ImageViewBuilders.h"
#include "ui/skins/elements/images/UIBitmapDisplayElement.h"
#include "ui/skins/elements/images/UIBitmapScaleElement.h"
#include "ui/skins/elements/images/UIGraphicsElement.h"
#include "ui/skins/elements/images/UIImageElement.h"
#include "ui/skins/elements/images/UIProgressBarElement.h"
#include "ui/skins/elements/images/UIRenderElement.h"
#include "ui/skins/elements/images/UIScrollDisplayElement.h"
#include "ui/skins/elements/images/UITextureElement.h"

namespace Quillmark {

namespace {

constexpr UIElementKinds::Row kImageRows[] = {
    UIElementKinds::rowOf<UIImageElement>("image", ImageViewBuilders::buildImage),
    UIElementKinds::rowOf<UIBitmapScaleElement>("bitmapscale", DisplayViewBuilders::buildBitmapScale),
    UIElementKinds::rowOf<UIBitmapDisplayElement>("bitmapdisplay", DisplayViewBuilders::buildBitmapDisplay),
    UIElementKinds::rowOf<UIProgressBarElement>("progressbar", DisplayViewBuilders::buildProgressBar),
    UIElementKinds::rowOf<UIGraphicsElement>("graphics", ImageViewBuilders::buildGraphics),
    UIElementKinds::rowOf<UIScrollDisplayElement>("scrolldisplay", DisplayViewBuilders::buildScrollDisplay),
    UIElementKinds::rowOf<UITextureElement>("texture", ImageViewBuilders::buildTexture),
    UIElementKinds::rowOf<UIRenderElement>("render", ImageViewBuilders::buildRender),
};

} // namespace

constinit const UIElementKinds::Family UIElementFamilies::kImages = UIElementKinds::familyOf(kImageRows);

} // namespace Quillmark
