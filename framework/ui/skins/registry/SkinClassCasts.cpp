#include "ui/skins/registry/SkinClassCasts.h"

#include "base/objects/object/CmObject.h"
#include "base/objects/text/CmString.h"
#include "ui/controls/switches/USwitchBase.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/views/controls/UControl.h"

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
