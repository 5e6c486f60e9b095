#pragma once

#include "base/core/object/Types.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

class Point;
class Rect;
class String;
class UColor;

// The value syntaxes of skin attributes, on texts. Readers never report an error: a value
// of the wrong form gives the documented default, false, 0 or an unchanged output.
//
// Table words are found as whole words: a word counts where the character before it is the
// start of the value or neither a letter nor "-", and the character after it is the end of
// the value or neither a letter nor "-". Only the first occurrence of each word is tested,
// letter case counts, and any separators may stand between words.
class SkinSyntax {
public:
    SkinSyntax() = delete;

    // True when word stands in text as a whole word at its first occurrence.
    static bool containsWord(const char8* text, const char8* word);

    // The or of the values of every table word found; 0 for null.
    static uint32 parseStyle(const char8* text, const SkinWord* table);
    // The same for a table whose values reach above 32 bits.
    static uint64 parseWideStyle(const char8* text, const SkinWord* table);
    // The value of the first table entry whose word is found, in table order; 0 when none
    // is found or for null.
    static int32 parseChoice(const char8* text, const SkinWord* table);
    // The word of the first entry with exactly value; else an empty text.
    static void formatChoice(int64 value, const SkinWord* table, String& text);
    // The words of the entries sharing a bit with flags, in table order, joined by "|".
    static void formatStyle(uint64 flags, const SkinWord* table, String& text);
    // Removes a last "|".
    static void removeTrailingBar(String& text);

    // Null gives defaultValue; exactly "center" gives 0; else the or of the alignment words,
    // or defaultValue when there is none.
    static int32 parseAlignment(const char8* text, int32 defaultValue = 1);
    // Empty when alignment is defaultValue; "center" for 0; else its words joined by "|".
    static void formatAlignment(int32 alignment, int32 defaultValue, String& text);
    // "all" alone gives all four edges; else the or of the attachment words.
    static int32 parseAttachment(const char8* text);

    // The table uses that several element kinds share.
    static int16 parseAnimationMode(const char8* text);
    static int32 parseTextureStyle(const char8* text);
    static int32 parseTextureAlign(const char8* text);
    // The colour groups or-ed with the first class word.
    static int32 parseGroup(const char8* text);
    // The colour-group words, then the class word.
    static void formatGroup(int32 group, String& text);
    // The first side word or-ed with the flags.
    static int32 parseExtensibleStyle(const char8* text);
    static uint32 parseTextStyle(const char8* text);
    // The text style words and the value box words.
    static uint32 parseValueBoxStyle(const char8* text);
    // The button type (first that counts; push when none) or-ed with the control style
    // flags; null, an absent style, gives onoff.
    static uint32 parseButtonStyle(const char8* text);

    // An integer: null or empty gives defaultValue; "#" and a hexadecimal number gives its
    // low 8 bits (defaultValue when no number follows); otherwise the first decimal number
    // (a sign belongs to it, leading characters that start none are skipped) as 32 bits,
    // 0 when there is none.
    static int32 parseInteger(const char8* text, int32 defaultValue);
    // The first decimal number of a non-empty text into value; false for null or empty.
    static bool parseDecimal(const char8* text, int32& value);
    // Four integers "l,t,r,b", each "*" standing for 2147483647. False, rect unchanged,
    // when fewer than four read.
    static bool parseRect(const char8* text, Rect& rect);
    // As parseRect, read as x, y, width, height; a value holding a letter is a size
    // expression and refused.
    static bool parseSize(const char8* text, Point& position, int32& width, int32& height);
    // Two integers "x,y".
    static bool parsePoint(const char8* text, Point& point);
    // "#" and six or eight hexadecimal digits, a standard colour's name, a tuple of four
    // numbers 0 to 255 (each after one separator: "(255,0,0,255"), a colour key of the
    // default scheme, a named colour of the default scheme; false, color unchanged,
    // otherwise.
    static bool parseColor(const char8* text, UColor& color);
    // Empty or null: 255; "#" and a hexadecimal byte (255 when none); else the decimal
    // number as 16 bits.
    static int16 parseAlpha(const char8* text);

    // The UTF-16 text shown for a title or tool tip: the text converted from the ANSI code
    // page, replaced by its translation while SkinOptions::kTranslateTexts is on. Null for
    // null. The answer lives in one shared buffer until the next call: callers copy it.
    static const char16* translateSkinText(const char8* text);
    // Replaces every "*" by replacement.
    static void replaceStars(String& text, const char8* replacement);
};

} // namespace Quillmark
