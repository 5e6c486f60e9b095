#pragma once

#include "base/core/object/Types.h"

namespace Quillmark::Graphics {

class IBitmapFactory;
class IBitmapFilter;
class IBitmapFilterFactory;
class IFontCollection;
class IGraphicsFactory;

// The back end of a name, compared with case: "default" and "GDI" and "GDI+" give the
// Cairo back end, "D2D" gives the Direct2D back end where its platform is available (it
// never is here). A new factory with one reference for the caller, or null for any other
// name.
[[nodiscard]] IGraphicsFactory* createGraphicsFactory(const char8* name);

// The process-wide factory; with create, made on first use with the name "default".
// No reference is added. Released when the module ends. The class registry creates it
// under the id of IGraphicsFactory, with a reference for the creator.
IGraphicsFactory* getGraphicsFactory(bool create);
// Replaces the process-wide factory, taking a reference to the new one; null releases it
// (a later demand makes a new one).
void setGraphicsFactory(IGraphicsFactory* factory);
// The process-wide factory's bitmap and filter factories and font collection, borrowed;
// null without one.
IBitmapFactory* getGraphicsBitmapFactory();
IBitmapFilterFactory* getGraphicsFilterFactory();
IFontCollection* getGraphicsFontCollection();
// A new filter of the name from the process-wide filter factory, with one reference for
// the caller; null without a filter factory or for an unknown name.
[[nodiscard]] IBitmapFilter* createGraphicsFilter(const char8* name);

} // namespace Quillmark::Graphics
