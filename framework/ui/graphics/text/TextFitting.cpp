/*
 * Shortens a line of text until the device measures it narrower than a rectangle. fitText copies
 * the text to a UTF-16 string, picks a strategy by mode, lets a Fitter edit the copy and writes
 * the result back. The strategies try candidates from longest to shortest and stop at the first
 * that fits; the path and squeeze forms fall back to the middle one.
 */
#include "ui/graphics/text/TextFitting.h"

#include "base/core/geometry/Rect.h"
#include "base/core/string/String.h"
#include "ui/graphics/devices/UDrawDevice.h"

#include <string>

namespace Quillmark {

namespace {

constexpr std::u16string_view kEllipsis = u"...";
// Also keeps fitEnd's unsigned subtraction in range: at 8 characters, 8 - 5 is 3, its smallest
// prefix.
constexpr size_t kShortestFitted = 8;

bool isBlank(char16 c)
{
    return c == u' ' || c == 0x00A0 || (c >= 0x2002 && c <= 0x200B) || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool isVowel(char16 c) { return std::u16string_view(u"aeiouy").find(c) != std::u16string_view::npos; }

// The range takes in vowels too; fitSqueeze runs this after its vowel pass, when none are left
// past the first character.
bool isLowercaseConsonant(char16 c) { return c >= u'b' && c <= u'z'; }

class Fitter {
public:
    Fitter(UDrawDevice& device, int32 width)
        : m_device(device)
        , m_width(width)
    {
    }

    // Strictly less: a text exactly as wide as the rectangle does not fit.
    bool fits(const std::u16string& text) { return m_device.getStringWidth(text.c_str()) < m_width; }

    // For "abcdefghij" the candidates run from "abcde...ij" down to "abc...ij". If not even the
    // last one fits, the text stays as it was.
    void fitEnd(std::u16string& text)
    {
        const std::u16string last = text.substr(text.size() - 2);
        for (size_t prefix = text.size() - 5; prefix >= 3; --prefix) {
            std::u16string candidate = text.substr(0, prefix).append(kEllipsis).append(last);
            if (fits(candidate)) {
                text = std::move(candidate);
                return;
            }
        }
    }

    // Deletes, from the end toward index keep, each character that matches, measuring
    // after every deletion; true as soon as the text fits.
    template<class Match>
    bool deleteFromEnd(std::u16string& text, size_t keep, Match match)
    {
        // Walking backwards keeps the indexes still to be visited valid, since an erase moves only
        // the characters behind it. Deletions stay in the text even when false is returned, so the
        // next pass works on the shorter text.
        for (size_t index = text.size(); index-- > keep;) {
            if (!match(text[index]))
                continue;
            text.erase(index, 1);
            if (fits(text))
                return true;
        }
        return false;
    }

    void fitMiddle(std::u16string& text)
    {
        // Up to here only blanks are lost, which may be enough without any dots.
        if (deleteFromEnd(text, 0, isBlank) || text.size() < 3)
            return;
        const size_t half = text.size() / 2;
        // Each step takes one more character from both sides of the middle: "abcdefghij" gives
        // "abc...hij", then "ab...ij". At cut == half the front part is empty.
        for (size_t cut = 2; cut < text.size() && cut <= half; ++cut) {
            const size_t tailStart = std::min(half + cut, text.size());
            std::u16string candidate = text.substr(0, half - cut).append(kEllipsis).append(text.substr(tailStart));
            if (fits(candidate)) {
                text = std::move(candidate);
                return;
            }
        }
    }

    // root + middle + "..." + the text from tailStart on, moving tailStart back to earlier
    // separators (not before floor) while the longer form fits; false when the first
    // form does not fit.
    bool fitPathForm(std::u16string& text, const std::u16string& head, size_t tailStart, size_t floor)
    {
        std::u16string best = head + std::u16string(kEllipsis) + text.substr(tailStart);
        if (!fits(best))
            return false;
        // With "C:\a\b\c\file.txt" and head "C:\a", the tail starts as "\file.txt" and grows to
        // "\c\file.txt". The separator at floor is not taken, as that would put the dots into a
        // path with nothing left out.
        for (size_t start = tailStart; start > floor;) {
            start = text.find_last_of(u"\\/", start - 1);
            if (start == std::u16string::npos || start <= floor)
                break;
            std::u16string longer = head + std::u16string(kEllipsis) + text.substr(start);
            if (!fits(longer))
                break;
            best = std::move(longer);
        }
        text = std::move(best);
        return true;
    }

    // Tries root and first folder, then the root alone, then the middle form. A text with fewer
    // than two separators goes straight to the middle form.
    void fitPath(std::u16string& text)
    {
        const size_t first = text.find_first_of(u"\\/");
        const size_t second = first == std::u16string::npos ? first : text.find_first_of(u"\\/", first + 1);
        const size_t last = text.find_last_of(u"\\/");
        // A single folder before the file name is left out too, as root, "..." and tail.
        if (second != std::u16string::npos) {
            const std::u16string root = text.substr(0, first + 1);
            const std::u16string folder = text.substr(first + 1, second - first - 1);
            if (fitPathForm(text, root + folder, last, second) || fitPathForm(text, root, last, second))
                return;
        }
        fitMiddle(text);
    }

    // Each pass starts from what the one before left. "Filter Cutoff" becomes "FilterCutoff", then
    // loses vowels from the end down to "FltrCtff", then lowercase consonants. The first character
    // survives these passes, as do capitals and digits after it.
    void fitSqueeze(std::u16string& text)
    {
        if (deleteFromEnd(text, 3, isBlank) || deleteFromEnd(text, 1, isVowel)
            || deleteFromEnd(text, 1, isLowercaseConsonant))
            return;
        fitMiddle(text);
    }

private:
    UDrawDevice& m_device;
    int32 m_width;
};

} // namespace

bool fitText(UDrawDevice& device, String& text, const Rect& rect, TextFitMode mode)
{
    text.toWideString();
    const char16* wide = text.wideText();
    std::u16string fitted(wide ? wide : u"");
    if (fitted.size() < kShortestFitted)
        return false;
    Fitter fitter(device, (rect.right - rect.left));
    if (fitter.fits(fitted))
        return true;
    // From here on mode is a concrete strategy, so the kAuto label below only completes the
    // switch.
    if (mode == TextFitMode::kAuto)
        mode = (rect.right - rect.left) < 90 ? TextFitMode::kSqueeze : TextFitMode::kMiddle;
    switch (mode) {
    case TextFitMode::kEnd:
        fitter.fitEnd(fitted);
        break;
    case TextFitMode::kMiddle:
        fitter.fitMiddle(fitted);
        break;
    case TextFitMode::kPath:
        fitter.fitPath(fitted);
        break;
    case TextFitMode::kSqueeze:
    case TextFitMode::kAuto:
        fitter.fitSqueeze(fitted);
        break;
    }
    text.assign(fitted.c_str());
    return true;
}

} // namespace Quillmark
