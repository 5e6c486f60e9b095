/*
 * Gives file resources their name, data and path. Attribute values are fetched together and handed
 * on by position, which lets a derived class fetch them along with its own; the path text is
 * converted only when it is needed.
 */
#include "ui/skins/elements/resources/UIResElement.h"

#include "base/core/runtime/Assert.h"
#include "base/core/streams/FStreamer.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UIResElement::readAttributes(const XmlTagAttributes& list)
{
    static constexpr SkinAttributes::NameSet kNameSet { kResourceNames };
    std::array<const char8*, kResourceNames.size()> values;
    std::array<size_t, kResourceNames.size()> lengths;
    // The values come back in the order of kResourceNames, with null for a missing one.
    SkinAttributes::getAttributes(list, kNameSet, values, lengths);
    takeResourceValues(values, lengths);
}

void UIResElement::takeResourceValues(std::span<const char8* const> values, std::span<const size_t> lengths)
{
    QM_ASSERT(values.size() == kResourceNames.size() && lengths.size() == values.size(), "each resource value and its length");
    takeNameAndData(values[0], lengths[0], values[1]);
    // Keeps the bytes only: "img/a.png" becomes "img\a.png" when getPath first asks for it.
    m_path.keep(values[2], lengths[2]);
}

void UIResElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes(list).setAttribute("path", getPath());
}

bool UIResElement::isValid() const { return !m_path.isEmpty(); }

// Calling edit first lets go of any kept bytes, so they can't later replace the path read from the
// stream.
bool UIResElement::readBinary(FStreamer& stream) { return UIElement::readBinary(stream) && m_path.edit().readFromStream(stream); }

bool UIResElement::writeBinary(FStreamer& stream) const
{
    return UIElement::writeBinary(stream) && CmString::writeStringToStreamer(getPath(), stream);
}

} // namespace Quillmark
