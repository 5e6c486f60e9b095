/*
 * Checks which skin tags may stand inside which others by walking tag paths down from the
 * document. Each step turns a tag into a kind, asks the current place whether it accepts that
 * kind, and moves on to the place the tag's content has. One table of paths with expected answers
 * feeds the walk, and a failing row prints its path in slash form.
 */
#include "ui/skins/model/UIElementKinds.h"
#include "ui/skins/description/UISkinPlace.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;

namespace {

// Follows a path of tags from the document's start and answers whether the last one is
// accepted where it stands.
bool acceptedAt(std::vector<const char*> path)
{
    UISkinPlace::Place place = UISkinPlace::kDocument;
    // The first refusal ends the walk, so false says that some tag on the path was refused, not
    // which one. An empty path would answer true.
    for (size_t index = 0; index < path.size(); ++index) {
        // The kind is not checked here. The row ending in "unknown" therefore relies on accepts to
        // refuse a tag without a known kind.
        int32 kind = UIElementKinds::kindOfTag(path[index]);
        if (!UISkinPlace::accepts(place, kind))
            return false;
        place = UISkinPlace::placeOfContent(place, kind);
    }
    return true;
}

} // namespace

TEST(SkinPlace, TagsStandOnlyWhereTheFormatAllowsThem)
{
    struct Case {
        std::vector<const char*> path;
        bool accepted;
    };
    // A false row speaks for its last tag only when another row shows the tags before it to be
    // accepted. /skin/templates/template/view/item is true, so /skin/templates passes and the
    // false of /skin/templates/view falls on view. Keep such a partner row when adding a refusal.
    const std::vector<Case> cases {
        { { "skin" }, true },
        { { "header" }, false },
        { { "skin", "bitmap" }, false },
        { { "skin", "resources", "bitmap" }, true },
        { { "skin", "header", "bitmap" }, true },
        { { "skin", "header", "bitmap", "bitmap" }, false },
        { { "skin", "header", "cursor" }, false },
        { { "skin", "template", "frame" }, false },
        { { "skin", "template", "row" }, true },
        { { "skin", "template", "viewlist" }, true },
        { { "skin", "template", "col", "view", "variant", "button" }, true },
        { { "skin", "templates", "template", "view", "item" }, true },
        { { "skin", "templates", "bitmap" }, false },
        { { "skin", "templates", "view" }, false },
        { { "skin", "skin", "resources", "cursor" }, true },
        { { "skin", "variant", "template", "row" }, true },
        { { "skin", "variant", "bitmap" }, false },
        { { "skin", "resources", "variant", "filmstrip" }, true },
        { { "skin", "resources", "variant", "color" }, false },
        { { "skin", "resources", "bitmapcollection", "section" }, true },
        { { "skin", "resources", "bitmapcollection", "cursor" }, false },
        { { "skin", "resources", "propertycollection", "property" }, true },
        { { "skin", "resources", "taglist", "item" }, true },
        { { "skin", "resources", "property" }, true },
        { { "skin", "resources", "item" }, true },
        { { "skin", "resources", "customitem" }, true },
        { { "skin", "resources", "variant", "property" }, true },
        { { "skin", "scheme", "property" }, false },
        { { "skin", "taglist", "item" }, true },
        { { "skin", "customsettings", "customitem" }, true },
        { { "skin", "windowcomposer" }, true },
        { { "skin", "scheme", "variant", "size" }, true },
        { { "skin", "scheme", "bitmap" }, false },
        { { "skin", "scripts", "script" }, true },
        { { "skin", "definitions", "variant", "define" }, true },
        { { "skin", "definitions", "script" }, false },
        { { "skin", "template", "comment" }, false },
        { { "skin", "template", "res" }, false },
        { { "skin", "resources", "res" }, false },
        { { "skin", "template", "unknown" }, false },
        { { "skin", "resources", "bitmap", "comment" }, false },
    };
    for (const Case& c : cases) {
        std::string path;
        for (const char* tag : c.path)
            path.append("/").append(tag);
        EXPECT_EQ(acceptedAt(c.path), c.accepted) << path;
    }
}
