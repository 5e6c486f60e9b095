#pragma once

#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// The word tables that the readers and writers of several element kinds share. Each is
// ended by an entry without a word.
struct SkinWordTables {
    // "just" of texts, switches, labels, text views and columns; "center" alone is 0.
    static const SkinWord kAlignment[];
    // "attach" of views and layout frames; "all" alone is kAttachAll.
    static const SkinWord kAttachment[];
    static constexpr int64 kAttachAll = 0xF00;
    // "style" of texts and the kept "style" of controls.
    static const SkinWord kTextStyle[];
    // "style" of edit elements, joined with kTextStyle.
    static const SkinWord kExtraTextStyle[];
    // "style" of value boxes, joined with kTextStyle.
    static const SkinWord kValueBoxStyle[];
    // Choice: the first part of the "style" of switches.
    static const SkinWord kButtonType[];
    // Flags: the second part of the "style" of switches.
    static const SkinWord kControlStyle[];
    // "style" of button elements.
    static const SkinWord kDefaultButton[];
    // "mode" of animation elements.
    static const SkinWord kAnimationMode[];
    // "group" of bitmap and color elements: the colour groups (flags), then the class
    // (choice).
    static const SkinWord kColorGroup[];
    static const SkinWord kGroup[];
    // Choice: "style" of textures and tag items.
    static const SkinWord kTextureStyle[];
    // Choice: "align" of textures and tag items.
    static const SkinWord kTextureAlign[];
    // "style" of extensible elements: a side (choice) and flags.
    static const SkinWord kExtensibleSide[];
    static const SkinWord kExtensibleFlags[];
    // "style" of images and the "background-style" of templates.
    static const SkinWord kImageStyle[];
};

} // namespace Quillmark
