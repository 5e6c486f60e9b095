#pragma once

#include "base/core/object/Types.h"

// The process-wide registry of file filters, in the order they were added. It is made on
// first use and released with the module's singletons; afterwards nothing is added and
// every lookup answers null. Used on the main thread only, so nothing is locked.
namespace Quillmark {

class FFileType;
class UFileFilter;

// Appends filter; the registry holds a reference of its own. Null is ignored.
void addFileFilter(UFileFilter* filter);
int32 countFileFilters();
// Null for an index outside the registry.
UFileFilter* getFileFilter(int32 index);
// The first filter whose file type matches fileType.
UFileFilter* findFileFilter(const FFileType& fileType);
// The first filter whose identifier is identifier byte for byte; null for a null text.
UFileFilter* findFileFilterById(const char8* identifier);

} // namespace Quillmark
