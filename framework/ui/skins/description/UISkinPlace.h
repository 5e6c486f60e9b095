#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Where a tag of the skin format may stand. The reader keeps the place of the tag it reads
// and asks, for each start tag, whether the place accepts the tag's kind; a known kind
// that is not accepted fails the read ("Unexpected Tag!"); a few kinds are accepted only
// to be dropped (isDropped): the reader reads them and files nothing. Inside a template every tag
// from "row" on in the element table is accepted at any depth; "skin", "templates" and the
// variants outside templates are transparent: their content stands at their own place.
class UISkinPlace {
public:
    enum Place : int32 {
        kNowhere, // no tag may stand here
        kDocument, // before the root tag
        kRoot, // directly under "skin"
        kHeader,
        kResources,
        kBitmapCollection,
        kPropertyCollection,
        kCustomSettings,
        kTagList,
        kScheme,
        kScripts,
        kDefinitions,
        kTemplate, // inside a template, at any depth
    };

    // True when a tag of that kind may stand at that place.
    static bool accepts(Place place, int32 kind);
    // True when a tag of that kind, accepted at that place, is read and then discarded
    // there: a property, item or custom item straight in the resources, outside the
    // collection, tag list or custom settings that would hold it.
    static bool isDropped(Place place, int32 kind);
    // The place of the content of a tag of that kind standing at place.
    static Place placeOfContent(Place place, int32 kind);
};

} // namespace Quillmark
