/*
 * Makes the standard filters by name from a single table, which also supplies the names for
 * registration. A lookup finds the table row, its maker constructs the filter, and the parameters
 * are declared before the filter is handed out.
 */
#include "ui/graphics/filters/StandardFilters.h"

#include "ui/graphics/filters/AdjustHSLFilter.h"
#include "ui/graphics/filters/DesaturateFilter.h"
#include "ui/graphics/filters/MirrorFilter.h"
#include "ui/graphics/filters/PNMScaleFilter.h"
#include "ui/graphics/filters/ReplaceColorFilter.h"
#include "ui/graphics/filters/RotateFilter.h"
#include "ui/graphics/filters/TintFilter.h"
#include "ui/graphics/interfaces/IBitmapFilterFactory.h"

#include <cstring>

namespace Quillmark::Graphics {

namespace {

using Maker = FilterBase* (*)(IGraphicsFactory* graphicsFactory);

// Wraps each constructor in a plain function, because C++ gives no pointer to a constructor that
// the table could hold.
template<class Filter>
FilterBase* make(IGraphicsFactory* graphicsFactory)
{
    return new Filter(graphicsFactory);
}

struct StandardFilter {
    const char8* name;
    Maker make;
};

constexpr StandardFilter kStandardFilters[] = {
    { "AdjustHSL", make<AdjustHSLFilter> },
    { "Desaturate", make<DesaturateFilter> },
    { "ReplaceColor", make<ReplaceColorFilter> },
    { "Tint", make<TintFilter> },
    { "Mirror", make<MirrorFilter> },
    { "Rotate", make<RotateFilter> },
    { "PNMScale", make<PNMScaleFilter> },
};

} // namespace

IBitmapFilter* createStandardFilter(const char8* name, FUnknown* context)
{
    if (!name)
        return nullptr;
    for (const StandardFilter& filter : kStandardFilters) {
        if (std::strcmp(name, filter.name) != 0)
            continue;
        // Reached only after a name has matched, so an unknown name returns null without querying
        // context.
        OPtr<IGraphicsFactory> graphicsFactory = adoptRef(queryInterfaceOf<IGraphicsFactory>(context));
        FilterBase* made = filter.make(graphicsFactory);
        // This virtual call has to follow construction: made from the base constructor it would
        // not reach the derived class's override.
        made->declareParameters();
        return made;
    }
    return nullptr;
}

void registerStandardFilters(IBitmapFilterFactory& factory)
{
    for (const StandardFilter& filter : kStandardFilters)
        factory.registerFilter(createStandardFilter, filter.name);
}

} // namespace Quillmark::Graphics
