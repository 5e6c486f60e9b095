#include "ui/graphics/selection/GraphicsFactorySelection.h"

#include "ui/graphics/cairo/CairoFactory.h"
#include "ui/graphics/interfaces/IBitmapFilter.h"
#include "ui/graphics/interfaces/IBitmapFilterFactory.h"
#include "ui/graphics/selection/Direct2DPlatform.h"
#include "base/core/object/MetaClass.h"
#include "base/core/object/Singletons.h"

#include <cstring>
#include <utility>

namespace Quillmark::Graphics {

namespace {

IGraphicsFactory* processFactory = nullptr;
bool processFactoryRegistered = false;

// The variable is released when the module ends, whichever factory it then holds.
void registerProcessFactory()
{
    if (processFactoryRegistered)
        return;
    processFactoryRegistered = true;
    Singletons::registerInstance(processFactory);
}

FUnknown* createProcessFactory()
{
    IGraphicsFactory* factory = getGraphicsFactory(true);
    if (factory)
        factory->addRef();
    return factory;
}

const MetaClass processFactoryClass { nullptr, createProcessFactory, &IGraphicsFactory::iid };

bool isName(const char8* name, const char8* wanted)
{
    return std::strcmp(name, wanted) == 0;
}

// No Direct2D back end is built for this platform: the name loads nothing and selects
// nothing, and a platform that something else loaded is given up again.
IGraphicsFactory* createDirect2DFactory()
{
    Direct2DPlatform& platform = Direct2DPlatform::instance();
    if (platform.isLive() || platform.getD2DFactory() || platform.getDWriteFactory())
        platform.tearDown();
    return nullptr;
}

} // namespace

IGraphicsFactory* createGraphicsFactory(const char8* name)
{
    if (!name)
        return nullptr;
    if (isName(name, "default"))
        name = "GDI";
    if (isName(name, "D2D"))
        return createDirect2DFactory();
    if (isName(name, "GDI+") || isName(name, "GDI"))
        return new CairoFactory;
    return nullptr;
}

IGraphicsFactory* getGraphicsFactory(bool create)
{
    if (processFactory || !create || Singletons::isTerminated())
        return processFactory;
    processFactory = createGraphicsFactory("default");
    if (processFactory)
        registerProcessFactory();
    return processFactory;
}

void setGraphicsFactory(IGraphicsFactory* factory)
{
    if (factory)
        factory->addRef();
    if (IGraphicsFactory* previous = std::exchange(processFactory, factory))
        previous->release();
    if (factory)
        registerProcessFactory();
}

IBitmapFactory* getGraphicsBitmapFactory()
{
    IGraphicsFactory* factory = getGraphicsFactory(true);
    return factory ? factory->getBitmapFactory() : nullptr;
}

IBitmapFilterFactory* getGraphicsFilterFactory()
{
    IGraphicsFactory* factory = getGraphicsFactory(true);
    return factory ? factory->getBitmapFilterFactory() : nullptr;
}

IFontCollection* getGraphicsFontCollection()
{
    IGraphicsFactory* factory = getGraphicsFactory(true);
    return factory ? factory->getFontCollection() : nullptr;
}

IBitmapFilter* createGraphicsFilter(const char8* name)
{
    IBitmapFilterFactory* filters = getGraphicsFilterFactory();
    return filters ? filters->createFilter(name) : nullptr;
}

} // namespace Quillmark::Graphics
