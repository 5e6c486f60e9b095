#include "ui/skins/elements/controls/buttons/UISwitchElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

#include <cctype>
#include <cstdlib>

namespace Quillmark {

namespace {

bool isSwitchHexDigit(char8 c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// "#" and up to two hexadecimal digits right after it, -1 when there is none; any other
// non-empty value its decimal number (0 without one); -1 when missing or empty.
int16 switchOpacity(const char8* text)
{
    if (!text || !*text)
        return -1;
    if (*text != '#')
        return static_cast<int16>(SkinSyntax::parseInteger(text, -1));
    if (!isSwitchHexDigit(text[1]))
        return -1;
    const char8 digits[3] = { text[1], isSwitchHexDigit(text[2]) ? text[2] : '\0', '\0' };
    return static_cast<int16>(std::strtol(digits, nullptr, 16));
}

} // namespace

const char8* const UISwitchElement::kEventNames[kEventCount]
    = { "onMouseover", "onMouseout", "onMousedown", "onMouseup", "onSwitchon", "onSwitchoff" };

bool UISwitchElement::hasEventTexts() const
{
    for (const FString& text : eventTexts) {
        if (!text.isEmpty())
            return true;
    }
    return false;
}

void UISwitchElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    auto value = [&list](const char8* name) { return SkinAttributes::getAttribute(list, name); };
    style = static_cast<int32>(SkinSyntax::parseButtonStyle(value("style")));
    just = SkinSyntax::parseAlignment(value("just"), 0);
    bitmap.assign(value("bitmap"));
    icon.assign(value("icon"));
    icon2.assign(value("icon2"));
    blink.assign(value("blink"));
    rate.assign(value("rate"));
    for (int32 event = 0; event < kEventCount; ++event)
        eventTexts[event].assign(value(kEventNames[event]));
    SkinSyntax::parsePoint(value("offset"), offset);
    opacity = switchOpacity(value("opacity"));
    templateName.assign(value("template"));
    controllerId.assign(value("controller-id"));
}

void UISwitchElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setChoiceAttribute("style", style & kTypeMask, SkinWordTables::kButtonType);
    attributes.appendStyleAttribute("style", static_cast<uint32>(style & ~kTypeMask), SkinWordTables::kControlStyle);
    attributes.setStyleAttribute("just", static_cast<uint32>(just), SkinWordTables::kAlignment);
    attributes.setAttribute("bitmap", bitmap);
    attributes.setAttribute("icon", icon);
    attributes.setAttribute("icon2", icon2);
    attributes.setAttribute("blink", blink);
    attributes.setAttribute("rate", rate);
    for (int32 event = 0; event < kEventCount; ++event)
        attributes.setAttribute(kEventNames[event], eventTexts[event]);
    attributes.setPointAttribute("offset", offset);
    attributes.setIntAttribute("opacity", opacity, false);
    if (templateName.isEmpty())
        return;
    attributes.setAttribute("template", templateName);
    if (!controllerId.isEmpty())
        attributes.setAttribute("controller-id", controllerId);
}

bool UISwitchElement::readBinary(FStreamer& stream)
{
    int32 eventsPresent = 0;
    if (!UIViewElement::readBinary(stream) || !stream.readInt32(style) || !stream.readInt32(just)
        || !bitmap.readFromStream(stream) || !icon.readFromStream(stream) || !icon2.readFromStream(stream)
        || !blink.readFromStream(stream) || !rate.readFromStream(stream) || !stream.readInt32(eventsPresent))
        return false;
    if (eventsPresent != 1)
        return true;
    for (FString& text : eventTexts) {
        if (!text.readFromStream(stream))
            return false;
    }
    return true;
}

bool UISwitchElement::writeBinary(FStreamer& stream) const
{
    bool events = hasEventTexts();
    if (!UIViewElement::writeBinary(stream) || !stream.writeInt32(style) || !stream.writeInt32(just)
        || !CmString::writeStringToStreamer(bitmap, stream) || !CmString::writeStringToStreamer(icon, stream)
        || !CmString::writeStringToStreamer(icon2, stream) || !CmString::writeStringToStreamer(blink, stream)
        || !CmString::writeStringToStreamer(rate, stream) || !stream.writeInt32(events ? 1 : 0))
        return false;
    if (!events)
        return true;
    for (const FString& text : eventTexts) {
        if (!CmString::writeStringToStreamer(text, stream))
            return false;
    }
    return true;
}

} // namespace Quillmark
