#pragma once

#include "base/core/object/Types.h"

namespace Quillmark::Graphics {

class IGraphicsFactory;

// The back end of a name, compared with case: "default" and "GDI" and "GDI+" give the
// Cairo back end, "D2D" gives the Direct2D back end where its platform is available (it
// never is here). A new factory with one reference for the caller, or null for any other
// name.
IGraphicsFactory* createGraphicsFactory(const char8* name);

// The process-wide factory; with create, made on first use with the name "default".
// No reference is added. Released when the module ends.
IGraphicsFactory* getGraphicsFactory(bool create);

} // namespace Quillmark::Graphics
