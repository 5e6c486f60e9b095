#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmContainer;
class FFileType;
class FPath;
class IHostList;

namespace Graphics {
class IImageCodec;
}

// The image formats the active back end reads and writes, as one process-wide list of its
// codecs (a host list made by its class id), filled on the first use and kept until the
// module ends: later changes of the graphics factory do not change it. Main thread only.

// The codec list, borrowed; null while there is no graphics or bitmap factory or the back
// end lists no codec (a later call tries again).
IHostList* getImageCodecs();
// Appends to list (which then owns its entries) a file type per extension of every codec
// that writes (forWriting) or reads its format, in codec order; false without codecs.
bool getImageFileTypes(CmContainer& list, bool forWriting);
// The first codec with an extension of the type, borrowed from the list; or null.
Graphics::IImageCodec* findImageCodec(const FFileType& type);
// Whether a codec knows the path's extension.
bool canLoadImage(FPath& path);

} // namespace Quillmark
