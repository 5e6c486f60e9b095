/*
 * Gives scripts a rectangle that is stored as four sides, with width and height worked out from
 * them. Assigning a side moves no other side, so right can end up below left, and width then reads
 * negative.
 */
#include "ui/skins/scripting/USRect.h"

#include "base/modules/scripting/FScriptArgs.h"

namespace Quillmark {

namespace {

const FScriptMemberInfo rectProperties[] = {
    { USRect::kLeft, "left", 0, "" },
    { USRect::kTop, "top", 0, "" },
    { USRect::kRight, "right", 0, "" },
    { USRect::kBottom, "bottom", 0, "" },
    { USRect::kWidth, "width", 0, "" },
    { USRect::kHeight, "height", 0, "" },
};

const FScriptMemberInfo rectMethods[] = {
    { USRect::kSet, "set", 4, "" },
};

} // namespace

const FScriptClassInfo USRect::classInfo = { "Rect", USRect::create, 6, rectProperties, 1, rectMethods };

int32 USRect::setProperty(int32 id, const VariantValue& value)
{
    int32 number = numberOf(&value);
    switch (id) {
    case kLeft: m_rect.left = number; break;
    case kTop: m_rect.top = number; break;
    case kRight: m_rect.right = number; break;
    case kBottom: m_rect.bottom = number; break;
    // Width moves the right side and keeps the left: with left 10, a width of 30 puts right at 40.
    // Moving left to 20 afterwards shrinks the width to 20, so scripts set left first.
    case kWidth: m_rect.right = m_rect.left + number; break;
    case kHeight: m_rect.bottom = m_rect.top + number; break;
    default: break;
    }
    return kDone;
}

int32 USRect::getProperty(int32 id, VariantValue& out)
{
    switch (id) {
    case kLeft: answerInteger(out, m_rect.left); break;
    case kTop: answerInteger(out, m_rect.top); break;
    case kRight: answerInteger(out, m_rect.right); break;
    case kBottom: answerInteger(out, m_rect.bottom); break;
    case kWidth: answerInteger(out, m_rect.right - m_rect.left); break;
    case kHeight: answerInteger(out, m_rect.bottom - m_rect.top); break;
    default: break;
    }
    return kDone;
}

int32 USRect::invoke(int32 methodId, const FScriptArgs& args, VariantValue&)
{
    if (methodId != kSet)
        return kNotHandled;
    // Fewer than four arguments leave the rectangle unchanged; extra ones are ignored.
    if (args.count >= 4)
        m_rect = URect(numberOf(args.at(0)), numberOf(args.at(1)), numberOf(args.at(2)), numberOf(args.at(3)));
    return kDone;
}

IScriptObject* USRect::create(const FScriptArgs& args)
{
    URect rect;
    // Unlike set, this matches the count exactly, so three or five arguments leave the default
    // rectangle. Two are a size: 30 and 20 become the right and bottom sides.
    if (args.count == 2)
        rect = URect(0, 0, numberOf(args.at(0)), numberOf(args.at(1)));
    else if (args.count == 4)
        rect = URect(numberOf(args.at(0)), numberOf(args.at(1)), numberOf(args.at(2)), numberOf(args.at(3)));
    return new USRect(rect);
}

} // namespace Quillmark
