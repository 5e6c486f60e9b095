/*
 * Makes filters by name and converts the caller's units into the values the filters store. Each
 * function asks the factory for the filter, stops with null if there is none, and sends its
 * arguments through the typed setters, which wrap them in a VariantValue. The setters ignore the
 * result of setParameter(), so a refused value does not stop the rest of the setup.
 */
#include "ui/graphics/filters/FilterCreation.h"

#include "ui/graphics/interfaces/IBitmapFilter.h"
#include "ui/graphics/interfaces/IBitmapFilterFactory.h"
#include "base/core/object/VariantValue.h"

namespace Quillmark::FilterCreation {

namespace {

// Switches travel as floats because filters such as Rotate and Mirror declare them so and compare
// with 0.5; an integer would be refused for its type.
double flag(bool on)
{
    return on ? 1.0 : 0.0;
}

void setDouble(IBitmapFilter* filter, const char8* name, double number)
{
    VariantValue value;
    value.type = VariantValue::kFloat;
    value.floatValue = number;
    filter->setParameter(name, value);
}

void setInteger(IBitmapFilter* filter, const char8* name, int64 number)
{
    VariantValue value;
    value.type = VariantValue::kInteger;
    value.intValue = number;
    filter->setParameter(name, value);
}

void setObject(IBitmapFilter* filter, const char8* name, FUnknown* object)
{
    VariantValue value;
    // Set without kOwner, so this temporary value makes no claim to the caller's reference.
    value.type = VariantValue::kObject;
    value.object = object;
    filter->setParameter(name, value);
}

IBitmapFilter* create(IBitmapFilterFactory* factory, const char8* name)
{
    return factory ? factory->createFilter(name) : nullptr;
}

} // namespace

IBitmapFilter* createRotateFilter(IBitmapFilterFactory* factory, double degrees, bool extend, bool interpolation, FUnknown* center)
{
    IBitmapFilter* filter = create(factory, "Rotate");
    if (!filter)
        return nullptr;
    // 90 degrees become 0.25.
    setDouble(filter, "angle", degrees / 360.0);
    setDouble(filter, "extend", flag(extend));
    setDouble(filter, "interpolation", flag(interpolation));
    // Left out when null, so that the filter keeps its own default centre.
    if (center)
        setObject(filter, "center", center);
    return filter;
}

IBitmapFilter* createAdjustHSLFilter(IBitmapFilterFactory* factory, double hue, double saturation, double luminance)
{
    IBitmapFilter* filter = create(factory, "AdjustHSL");
    if (!filter)
        return nullptr;
    // The filter's neutral point is 0.5, and the ranges map onto 0..1: hue -180 gives 0 and 180
    // gives 1, while saturation 50 gives 0.75.
    setDouble(filter, "hueOffset", hue / 360.0 + 0.5);
    setDouble(filter, "saturationShift", saturation / 200.0 + 0.5);
    setDouble(filter, "luminanceShift", luminance / 200.0 + 0.5);
    return filter;
}

IBitmapFilter* createDesaturateFilter(IBitmapFilterFactory* factory, double grayFactor, double alphaFactor)
{
    IBitmapFilter* filter = create(factory, "Desaturate");
    if (!filter)
        return nullptr;
    setDouble(filter, "grayFactor", grayFactor);
    setDouble(filter, "alphaFactor", alphaFactor);
    return filter;
}

IBitmapFilter* createTintFilter(IBitmapFilterFactory* factory, uint32 color, double factor)
{
    IBitmapFilter* filter = create(factory, "Tint");
    if (!filter)
        return nullptr;
    // Widened without a sign: 0xFF000000 stays 4278190080 and does not turn negative.
    setInteger(filter, "color", int64(color));
    setDouble(filter, "factor", factor);
    return filter;
}

IBitmapFilter* createMirrorFilter(IBitmapFilterFactory* factory, bool horizontal, bool vertical)
{
    IBitmapFilter* filter = create(factory, "Mirror");
    if (!filter)
        return nullptr;
    setDouble(filter, "horizontal", flag(horizontal));
    setDouble(filter, "vertical", flag(vertical));
    return filter;
}

IBitmapFilter* createScaleFilter(IBitmapFilterFactory* factory, FUnknown* size)
{
    IBitmapFilter* filter = create(factory, "PNMScale");
    if (!filter)
        return nullptr;
    setObject(filter, "destinationSize", size);
    return filter;
}

} // namespace Quillmark::FilterCreation
