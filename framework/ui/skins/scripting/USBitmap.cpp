/*
 * Lets scripts read a bitmap's size, cut a section out of it and create new bitmaps. The script
 * object wraps a reference that may be null: both sizes then read 0 and getSection is not handled.
 */
#include "ui/skins/scripting/USBitmap.h"

#include "base/modules/scripting/FScriptArgs.h"
#include "ui/skins/scripting/USRect.h"

namespace Quillmark {

namespace {

const FScriptMemberInfo bitmapProperties[] = {
    { USBitmap::kWidth, "width", 0, "" },
    { USBitmap::kHeight, "height", 0, "" },
};

const FScriptMemberInfo bitmapMethods[] = {
    { USBitmap::kGetSection, "getSection", 1, "" },
};

} // namespace

const FScriptClassInfo USBitmap::classInfo = { "Bitmap", USBitmap::create, 2, bitmapProperties, 1, bitmapMethods };

int32 USBitmap::getProperty(int32 id, VariantValue& out)
{
    if (id == kWidth)
        answerInteger(out, m_bitmap ? m_bitmap->getWidth() : 0);
    else if (id == kHeight)
        answerInteger(out, m_bitmap ? m_bitmap->getHeight() : 0);
    return kDone;
}

int32 USBitmap::invoke(int32 methodId, const FScriptArgs& args, VariantValue& result)
{
    if (methodId != kGetSection)
        return kNotHandled;
    // The cast relies on the class name given to fromValue, so the two must name the same class.
    auto* rect = args.at(0) ? static_cast<USRect*>(fromValue(*args.at(0), USRect::classInfo.name)) : nullptr;
    if (!rect || rect->getRect().isEmpty() || !m_bitmap)
        return kNotHandled;
    OPtr<UBitmap> section = adoptRef(m_bitmap->copyRegion(rect->getRect()));
    if (!section)
        return kNotHandled;
    // The wrapper holds its own reference, so the section survives when the local one is dropped.
    answerObject(result, new USBitmap(section.get()), true);
    return kDone;
}

IScriptObject* USBitmap::create(const FScriptArgs& args)
{
    // A single argument of 20 makes a bitmap 20 wide and 1 high.
    int32 width = args.at(0) ? numberOf(args.at(0)) : 1;
    int32 height = args.at(1) ? numberOf(args.at(1)) : 1;
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(width, height), 0));
    return new USBitmap(bitmap.get());
}

} // namespace Quillmark
