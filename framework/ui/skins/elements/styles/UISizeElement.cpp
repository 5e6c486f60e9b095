#include "ui/skins/elements/styles/UISizeElement.h"

#include "base/core/streams/FStreamer.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

void UISizeElement::readAttributes(const XmlTagAttributes& list)
{
    UIElement::readAttributes(list);
    if (SkinAttributeReader(list).hasIntAttribute("value", value))
        return;
    const int32 metric = UScheme::metricKeyIndex(getName().narrowText());
    IViewApplication* application = viewApplication();
    UScheme* scheme = application ? application->getDefaultScheme() : nullptr;
    if (metric >= 0 && scheme)
        value = scheme->getMetric(metric);
}

void UISizeElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes(list).setIntAttribute("value", value, false);
}

bool UISizeElement::readBinary(FStreamer& stream) { return UIElement::readBinary(stream) && stream.readInt32(value); }

bool UISizeElement::writeBinary(FStreamer& stream) const
{
    return UIElement::writeBinary(stream) && stream.writeInt32(value);
}

} // namespace Quillmark
