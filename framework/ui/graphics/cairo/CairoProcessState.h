#pragma once

#include "base/core/object/Types.h"

typedef struct _FcConfig FcConfig;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;

namespace Quillmark::Graphics {

// The process-wide state of the Cairo back end that its objects share: the font
// configuration (the system's, with the font names of the other platform mapped onto
// installed faces) and the font map that text is laid out with. The first factory starts
// it and the last one shuts it down; objects that outlive it make no library calls and
// free only their own memory.
//
// Used on the UI thread only; nothing is locked.
class CairoProcessState {
public:
    // Counts a factory in; the first one builds the font configuration and the font map.
    static void start();
    // Counts a factory out; the last one releases the font map and the configuration.
    static void shutDown();
    static bool isStarted();

    // The font map of the started back end, or null. No reference is added.
    static PangoFontMap* getFontMap();
    // The layout context of the started back end, on its font map, or null.
    static PangoContext* getContext();
    // The font configuration of the started back end, or null.
    static FcConfig* getFontConfig();
    // Makes the font map see fonts added to the configuration since it was made.
    static void refreshFontMap();
};

} // namespace Quillmark::Graphics
