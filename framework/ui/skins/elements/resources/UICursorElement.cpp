/*
 * Reads and writes a cursor resource, adding a hot spot to the path that the base class holds.
 * Reading also decides whether a cursor loaded earlier may stay.
 */
#include "ui/skins/elements/resources/UICursorElement.h"

#include "base/core/string/CodePage.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

void UICursorElement::readAttributes(const XmlTagAttributes& list)
{
    SkinAttributeReader attributes(list);
    Point given;
    const bool hasHotspot = attributes.getPointAttribute("hotspot", given);
    if (!hasHotspot)
        given = Point(0, 0);
    String written(attributes.getAttribute("path") ? attributes.getAttribute("path") : "");
    written.toWideString(kCodePageUtf8);
    // Must run before the base class reads the list: until then getPath still gives the old path
    // to compare with.
    if (written.compare(getPath()) != 0 || given != static_cast<const Point&>(hotspot))
        loadedCursor = nullptr;
    if (hasHotspot)
        static_cast<Point&>(hotspot) = given;
    UIResElement::readAttributes(list);
}

void UICursorElement::writeAttributes(CmArray& list) const
{
    UIResElement::writeAttributes(list);
    SkinAttributes(list).setPointAttribute("hotspot", hotspot);
}

} // namespace Quillmark
