/*
 * Defines the constant word tables through which skin attribute texts become numbers and numbers
 * become texts again. A search walks a table until the entry with a null word, so new entries go
 * before that one. In flag tables the order decides only how words are written out, while in
 * choice tables it also decides which word wins. Some attributes combine two tables into one
 * number, and those tables must keep their bits apart.
 */
#include "ui/skins/syntax/SkinWordTables.h"

namespace Quillmark {

// "top|right" gives 0x10 | 0x2 = 0x12, and formatting 0x12 gives "right|top", because words are
// written in table order. Centring has no bit and so no entry; the alignment functions treat
// "center" on their own.
const SkinWord SkinWordTables::kAlignment[] = {
    { "left", 0x1 },
    { "right", 0x2 },
    { "top", 0x10 },
    { "bottom", 0x20 },
    { "wordwrap", 0x40 },
    { nullptr, 0 },
};

// The four bits together are 0xF00, the value of kAttachAll, so a changed bit here needs the same
// change there. "left|right" gives 0x500.
const SkinWord SkinWordTables::kAttachment[] = {
    { "left", 0x100 },
    { "top", 0x200 },
    { "right", 0x400 },
    { "bottom", 0x800 },
    { nullptr, 0 },
};

// The values are not in rising order; a new word needs a bit that is also free in kExtraTextStyle
// and kValueBoxStyle, since those are joined with this table.
const SkinWord SkinWordTables::kTextStyle[] = {
    { "border", 0x1 },
    { "no-title", 0x2 },
    { "title-right", 0x4 },
    { "hide-inactive", 0x8 },
    { "led", 0x20 },
    { "fit-string", 0x80 },
    { "size-display", 0x10 },
    { "transparent", 0x200 },
    { "showdefault", 0x400 },
    { "double-click", 0x800 },
    { "no-navigation", 0x100 },
    { "nodraw", 0x2000 },
    { "autotooltip", 0x1000 },
    { "fit-path", 0x8000 },
    { "right-click", 0x10000 },
    { "autowidth", 0x20000 },
    { "autotextcolor", 0x40 },
    { "allcaps", 0x40000 },
    { nullptr, 0 },
};

const SkinWord SkinWordTables::kExtraTextStyle[] = {
    { "immediate", 0x80000 },
    { "always-notify", 0x100000 },
    { "no-focus-rightclick", 0x800000 },
    { nullptr, 0 },
};

// These bits overlap neither kTextStyle nor kExtraTextStyle. The last value, 0x80000000, is the
// top bit of a 32-bit word; it stays positive in the 64-bit entry and fits the unsigned result of
// parseStyle.
const SkinWord SkinWordTables::kValueBoxStyle[] = {
    { "no-updown", 0x1000000 },
    { "popup-slider", 0x2000000 },
    { "popup-verti-slider", 0x4000000 },
    { "horiz-valuebar", 0x10000000 },
    { "bilinear", 0x20000000 },
    { "no-slider", 0x8000000 },
    { "close-on-return-escape", 0x200000 },
    { "close-after-change", 0x40000000 },
    { "alt-popup-horiz-slider", 0x80000000 },
    { nullptr, 0 },
};

// In table order "onoff" is found before "on" and "off", and "push" wins over every later
// word.
const SkinWord SkinWordTables::kButtonType[] = {
    { "push", 0 },
    { "onoff", 1 },
    { "on", 2 },
    { "off", 3 },
    { "multiple", 9 },
    { "menu", 6 },
    { "commandmenu", 7 },
    { "repeat", 8 },
    { "button", 4 },
    { "increment", 5 },
    { "notify", 10 },
    { "postmessage", 11 },
    { nullptr, 0 },
};

// "clickthrough" and "edit" share one bit.
const SkinWord SkinWordTables::kControlStyle[] = {
    { "immediate", 0x100 },
    { "rollover", 0x400 },
    { "nodraw", 0x800 },
    { "modifiedclick", 0x1000 },
    { "clickthrough", 0x2000 },
    { "dragtransparent", 0x4000 },
    { "shaped", 0x8000 },
    { "scheme", 0x10000 },
    { "firecommand", 0x20000 },
    { "edit", 0x2000 },
    { "autowidth", 0x1000000 },
    { "autotextcolor", 0x2000000 },
    { "allcaps", 0x4000000 },
    { "hide-inactive", 0x200 },
    { "respectwidth", 0x80000 },
    { "respectheight", 0x100000 },
    { "invert", 0x200000 },
    { "off-on-remove", 0x400000 },
    { "blend", 0x800000 },
    { nullptr, 0 },
};

const SkinWord SkinWordTables::kDefaultButton[] = {
    { "default", 0x1 },
    { nullptr, 0 },
};

// "once" is 0 and adds no bit: or-ing it in changes nothing, and formatStyle never writes it.
// "repeat|backward" gives 0x1 | 0x20 = 0x21.
const SkinWord SkinWordTables::kAnimationMode[] = {
    { "once", 0 },
    { "repeat", 0x1 },
    { "forward", 0x10 },
    { "backward", 0x20 },
    { "interrupt", 0x40 },
    { "done-draw-nothing", 0x200 },
    { "done-draw-disable", 0x100 },
    { nullptr, 0 },
};

// Uses the bits 0x1 to 0x100, below those of kGroup, so both fit in one number: "hue|lum|display"
// gives 0x1 | 0x4 | 0x20000 = 0x20005.
const SkinWord SkinWordTables::kColorGroup[] = {
    { "hue", 0x1 },
    { "sat", 0x2 },
    { "lum", 0x4 },
    { "sat25", 0x8 },
    { "lum25", 0x10 },
    { "sat50", 0x20 },
    { "lum50", 0x40 },
    { "sat75", 0x80 },
    { "lum75", 0x100 },
    { nullptr, 0 },
};

// Read as a choice although the values are single bits: a text with both words gives "chassis",
// 0x10000.
const SkinWord SkinWordTables::kGroup[] = {
    { "chassis", 0x10000 },
    { "display", 0x20000 },
    { nullptr, 0 },
};

// No entry has the value 0, so a 0 from parseChoice means that neither word was found.
const SkinWord SkinWordTables::kTextureStyle[] = {
    { "tiled", 1 },
    { "scale", 2 },
    { nullptr, 0 },
};

// "client" is 0, the same answer that parseChoice gives when no word is found, so a missing or
// unknown alignment reads as "client".
const SkinWord SkinWordTables::kTextureAlign[] = {
    { "client", 0 },
    { "parent", 1 },
    { "ancestor2", 2 },
    { "ancestor3", 3 },
    { "ancestor4", 4 },
    { "ancestor5", 5 },
    { "ancestor6", 6 },
    { "ancestor7", 7 },
    { "ancestor8", 8 },
    { "window", 9 },
    { "monitor", 10 },
    { "global", 11 },
    { nullptr, 0 },
};

// The values are single bits that kExtensibleFlags leaves free, so side and flags share one
// number: "left|resize" gives 0x20 | 0x4 = 0x24. With two sides the earlier entry wins, so
// "top|left" gives "left".
const SkinWord SkinWordTables::kExtensibleSide[] = {
    { "left", 0x20 },
    { "right", 0x40 },
    { "top", 0x8 },
    { "bottom", 0x10 },
    { nullptr, 0 },
};

// "no-topleft-enlarge" contains "left" and "no-bottomright-enlarge" contains "right". As only the
// first occurrence of a word is tested, the side word has to stand before these flags in a value
// to be found.
const SkinWord SkinWordTables::kExtensibleFlags[] = {
    { "separator", 0x1 },
    { "inv", 0x2 },
    { "resize", 0x4 },
    { "full-sep", 0x80 },
    { "reset-sep", 0x100 },
    { "remember-ext", 0x200 },
    { "no-defsize", 0x400 },
    { "no-topleft-enlarge", 0x1000 },
    { "no-bottomright-enlarge", 0x2000 },
    { "sep-beneath-ext", 0x4000 },
    { nullptr, 0 },
};

// "animate" shares the bit 0x8 with "hrepeatmargin".
const SkinWord SkinWordTables::kImageStyle[] = {
    { "scale", 0x1 },
    { "hrepeat", 0x2 },
    { "vrepeat", 0x4 },
    { "hrepeatmargin", 0x8 },
    { "vrepeatmargin", 0x10 },
    { "animate", 0x28 },
    { "tiledmargin", 0x80 },
    { "tiledborder", 0x100 },
    { "hcachescale", 0x200 },
    { "vcachescale", 0x400 },
    { "keepaspect", 0x10000 },
    { nullptr, 0 },
};

} // namespace Quillmark
