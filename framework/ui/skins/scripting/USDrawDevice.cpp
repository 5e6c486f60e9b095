/*
 * Turns the drawing calls of scripts into calls on the attached draw port. invoke checks the
 * argument count, converts the values and forwards them, while the current position and pen are
 * left to the port. A call with too few arguments draws nothing but still counts as handled.
 */
#include "ui/skins/scripting/USDrawDevice.h"

#include "base/modules/scripting/FScriptArgs.h"
#include "ui/graphics/types/UPen.h"
#include "ui/skins/scripting/USBitmap.h"
#include "ui/skins/scripting/USScheme.h"

namespace Quillmark {

namespace {

const FScriptMemberInfo portProperties[] = {
    { FScriptMemberInfo::kPlaceholderId, "", 0, "" },
};

const FScriptMemberInfo portMethods[] = {
    { USDrawDevice::kLineTo, "lineTo", 2, "" },
    { USDrawDevice::kMoveTo, "moveTo", 2, "" },
    { USDrawDevice::kSetPen, "setPen", 1, "" },
    { USDrawDevice::kDrawString, "drawString", 3, "" },
    { USDrawDevice::kDrawBitmap, "drawBitmap", 3, "" },
};

// Takes x from the argument at first and y from the next one, so a first of 1 reads arguments 1
// and 2. Callers check the count beforehand.
Point portPointOf(const FScriptArgs& args, int32 first)
{
    return Point(FScriptObject::numberOf(args.at(first)), FScriptObject::numberOf(args.at(first + 1)));
}

} // namespace

const FScriptClassInfo USDrawDevice::classInfo = { "Port", USDrawDevice::create, 1, portProperties, 5, portMethods };

int32 USDrawDevice::invoke(int32 methodId, const FScriptArgs& args, VariantValue&)
{
    // The range test needs the ids to run without gaps; a method added after kDrawBitmap is
    // refused until the upper bound moves.
    if (!m_port || methodId < kLineTo || methodId > kDrawBitmap)
        return kNotHandled;
    switch (methodId) {
    case kLineTo:
        if (args.count >= 2)
            m_port->lineTo(portPointOf(args, 0));
        break;
    case kMoveTo:
        if (args.count >= 2)
            m_port->moveTo(portPointOf(args, 0));
        break;
    case kSetPen:
        if (args.count >= 1) {
            const VariantValue* colour = args.at(0);
            // The owner bit is masked off before the comparison. A colour that is no integer
            // becomes 0, which is black.
            bool integer = (colour->type & ~VariantValue::kOwner) == VariantValue::kInteger;
            m_port->setPen(UPen(USScheme::colorOf(integer ? static_cast<int32>(colour->intValue) : 0)));
        }
        break;
    case kDrawString:
        if (args.count >= 3) {
            String text(*args.at(0));
            text.toWideString();
            m_port->drawStringAt(text.wideText(), portPointOf(args, 1));
        }
        break;
    case kDrawBitmap:
        if (args.count >= 3) {
            auto* bitmap = static_cast<USBitmap*>(fromValue(*args.at(0), USBitmap::classInfo.name));
            // The script object may wrap no bitmap, so both are tested.
            if (bitmap && bitmap->getBitmap())
                m_port->drawBitmapAt(bitmap->getBitmap(), portPointOf(args, 1), 0);
        }
        break;
    default: break;
    }
    return kDone;
}

IScriptObject* USDrawDevice::create(const FScriptArgs&)
{
    return new USDrawDevice;
}

} // namespace Quillmark
