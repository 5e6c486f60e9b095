#pragma once

#include "base/core/object/Types.h"

typedef struct _FcConfig FcConfig;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoLayout PangoLayout;

namespace Quillmark::Graphics {

// The process-wide state of the Cairo back end that its objects share: the font
// configuration (the system's, with the font names of the other platform mapped onto
// installed faces), the font map that text is laid out with and the layouts of the texts
// laid out last. The first factory starts it and the last one shuts it down; objects that
// outlive it make no library calls and free only their own memory.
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
    // Makes the font map see fonts added to the configuration since it was made; the kept
    // layouts go.
    static void refreshFontMap();
    // The text laid out in the font of the description on the layout context, or null when
    // the back end is not started. The layouts of the texts asked for last are kept, so that
    // a text drawn or measured again in the same font is not laid out anew. The layout is
    // borrowed and must not be changed; it stays valid until the next call, the shut-down
    // or a refresh of the font map.
    static PangoLayout* layoutOf(const PangoFontDescription* description, const char16* text);
};

} // namespace Quillmark::Graphics
