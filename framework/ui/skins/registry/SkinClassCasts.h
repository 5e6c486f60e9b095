#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class CmString;
class FObject;
class FUnknown;
class UAnimatedImage;
class UColorValue;
class UControl;
class UFilmStrip;
class UImage;
class UMatrixValue;
class UMultiHandleBitmapSlider;
class USlider;
class USwitchBase;

// Casts by class name, with which the view builder checks what a creator or a controller
// handed it: each answers the object when its type test (with base classes) accepts the
// class, else null; null stays null.
class SkinClassCasts {
public:
    SkinClassCasts() = delete;

    static CmObject* castByClassName(CmObject* object, const char8* className);
    static UControl* castToControl(CmObject* object);
    static CmString* castToCmString(CmObject* object);
    static USwitchBase* castToSwitchBase(CmObject* object);
    static UFilmStrip* castToFilmStrip(CmObject* object);
    static UMultiHandleBitmapSlider* castToMultiHandleBitmapSlider(CmObject* object);
    static USlider* castToSlider(CmObject* object);
    static UImage* castToImage(CmObject* object);
    static UAnimatedImage* castToAnimatedImage(CmObject* object);
    static UMatrixValue* castToMatrixValue(CmObject* object);
    static UColorValue* castToColorValue(CmObject* object);
    // An object of this module (one that answers this module's FObject id) whose type test
    // accepts "UCustomViewSettings"; no reference is added. Objects of other modules give
    // null.
    static FObject* castToCustomViewSettings(FUnknown* object);
};

} // namespace Quillmark
