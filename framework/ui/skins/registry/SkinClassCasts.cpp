#include "ui/skins/registry/SkinClassCasts.h"

#include "base/objects/object/CmObject.h"
#include "base/objects/text/CmString.h"
#include "ui/controls/images/UAnimatedImage.h"
#include "ui/controls/images/UImage.h"
#include "ui/controls/sliders/UMultiHandleBitmapSlider.h"
#include "ui/controls/sliders/USlider.h"
#include "ui/controls/switches/USwitchBase.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/matrix/UMatrixValue.h"

namespace Quillmark {

namespace {

template<class T>
T* castTo(CmObject* object, const char8* className)
{
    return static_cast<T*>(SkinClassCasts::castByClassName(object, className));
}

} // namespace

CmObject* SkinClassCasts::castByClassName(CmObject* object, const char8* className)
{
    return object && object->isTypeOf(className, true) ? object : nullptr;
}

UControl* SkinClassCasts::castToControl(CmObject* object)
{
    return castTo<UControl>(object, "UControl");
}

CmString* SkinClassCasts::castToCmString(CmObject* object)
{
    return castTo<CmString>(object, "CmString");
}

USwitchBase* SkinClassCasts::castToSwitchBase(CmObject* object)
{
    return castTo<USwitchBase>(object, "USwitchBase");
}

UFilmStrip* SkinClassCasts::castToFilmStrip(CmObject* object)
{
    return castTo<UFilmStrip>(object, "UFilmStrip");
}

UMultiHandleBitmapSlider* SkinClassCasts::castToMultiHandleBitmapSlider(CmObject* object)
{
    return castTo<UMultiHandleBitmapSlider>(object, "UMultiHandleBitmapSlider");
}

USlider* SkinClassCasts::castToSlider(CmObject* object)
{
    return castTo<USlider>(object, "USlider");
}

UImage* SkinClassCasts::castToImage(CmObject* object)
{
    return castTo<UImage>(object, "UImage");
}

UAnimatedImage* SkinClassCasts::castToAnimatedImage(CmObject* object)
{
    return castTo<UAnimatedImage>(object, "UAnimatedImage");
}

UMatrixValue* SkinClassCasts::castToMatrixValue(CmObject* object)
{
    return castTo<UMatrixValue>(object, "UMatrixValue");
}

UColorValue* SkinClassCasts::castToColorValue(CmObject* object)
{
    return castTo<UColorValue>(object, "UColorValue");
}

FObject* SkinClassCasts::castToCustomViewSettings(FUnknown* object)
{
    FObject* found = nullptr;
    if (!object || object->queryInterface(FObject::iid, reinterpret_cast<void**>(&found)) != kResultOk || !found)
        return nullptr;
    found->release();
    return found->isTypeOf("UCustomViewSettings", true) ? found : nullptr;
}

} // namespace Quillmark
