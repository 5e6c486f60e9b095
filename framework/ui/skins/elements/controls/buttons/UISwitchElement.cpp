#include "ui/skins/elements/controls/buttons/UISwitchElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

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

// The attributes a switch reads besides a view's, the events' in the order of kEventNames.
enum SwitchAttribute {
    kSwitchStyle,
    kSwitchJust,
    kSwitchBitmap,
    kSwitchIcon,
    kSwitchIcon2,
    kSwitchBlink,
    kSwitchRate,
    kSwitchFirstEvent,
    kSwitchOffset = kSwitchFirstEvent + UISwitchElement::kEventCount,
    kSwitchOpacity,
    kSwitchTemplate,
    kSwitchControllerId,
    kSwitchAttributeCount
};
constexpr std::array<std::string_view, kSwitchAttributeCount> kSwitchNames = { "style", "just", "bitmap", "icon",
    "icon2", "blink", "rate", "onMouseover", "onMouseout", "onMousedown", "onMouseup", "onSwitchon", "onSwitchoff",
    "offset", "opacity", "template", "controller-id" };

} // namespace

// The literals behind the views end in 0.
const char8* const UISwitchElement::kEventNames[kEventCount] = { kSwitchNames[kSwitchFirstEvent].data(),
    kSwitchNames[kSwitchFirstEvent + 1].data(), kSwitchNames[kSwitchFirstEvent + 2].data(), kSwitchNames[kSwitchFirstEvent + 3].data(),
    kSwitchNames[kSwitchFirstEvent + 4].data(), kSwitchNames[kSwitchFirstEvent + 5].data() };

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
    // The switch's own attributes, found in one pass.
    static constexpr SkinAttributes::NameSet kNameSet { kSwitchNames };
    std::array<const char8*, kSwitchNames.size()> values;
    SkinAttributes::getAttributes(list, kNameSet, values);
    style = static_cast<int32>(SkinSyntax::parseButtonStyle(values[kSwitchStyle]));
    just = SkinSyntax::parseAlignment(values[kSwitchJust], 0);
    SkinAttributes::readText(values[kSwitchBitmap], bitmap);
    SkinAttributes::readText(values[kSwitchIcon], icon);
    SkinAttributes::readText(values[kSwitchIcon2], icon2);
    SkinAttributes::readText(values[kSwitchBlink], blink);
    SkinAttributes::readText(values[kSwitchRate], rate);
    for (int32 event = 0; event < kEventCount; ++event)
        SkinAttributes::readText(values[size_t(kSwitchFirstEvent + event)], eventTexts[event]);
    SkinSyntax::parsePoint(values[kSwitchOffset], offset);
    opacity = switchOpacity(values[kSwitchOpacity]);
    SkinAttributes::readText(values[kSwitchTemplate], templateName);
    SkinAttributes::readText(values[kSwitchControllerId], controllerId);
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
