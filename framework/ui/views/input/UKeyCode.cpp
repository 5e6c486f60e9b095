/*
 * Converts key codes between the record itself, a canonical form for comparing, and text.
 * virtualKeyOf supports all of these by mapping digits, letters and the space to virtual keys,
 * while the name tables supply the other keys by position. The translated names start as copies of
 * the English ones and are replaced by loadTranslatedNames, which keyNamesProcedure runs. A text
 * must be read with the same translated flag it was written with, since the flag picks the names
 * that are looked for.
 */
#include "ui/views/input/UKeyCode.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/Assert.h"
#include "base/core/string/CharClasses.h"
#include "base/core/string/String.h"
#include "base/objects/text/TranslationTable.h"

#include <array>

namespace Quillmark {
namespace {

// Position fixes the virtual key: entry 0 is key 1, so "F1" at index 39 is key 40. An insertion or
// a swap would shift the numbers that the header's constants name.
constexpr std::array<const char16*, UKeyCode::kKeyNameCount> kKeyNames {
    u"Backspace",
    u"Tab",
    u"Clear",
    u"Return",
    u"Pause",
    u"Esc",
    u"Space",
    u"Next",
    u"End",
    u"Home",
    u"Left Arrow",
    u"Up Arrow",
    u"Right Arrow",
    u"Down Arrow",
    u"PgUp",
    u"PgDown",
    u"Select",
    u"Print",
    u"Enter",
    u"Print Screen",
    u"Insert",
    u"Del",
    u"Help",
    u"Pad0",
    u"Pad1",
    u"Pad2",
    u"Pad3",
    u"Pad4",
    u"Pad5",
    u"Pad6",
    u"Pad7",
    u"Pad8",
    u"Pad9",
    u"Pad *",
    u"Pad +",
    u"Separator",
    u"Pad -",
    u"Pad .",
    u"Pad /",
    u"F1",
    u"F2",
    u"F3",
    u"F4",
    u"F5",
    u"F6",
    u"F7",
    u"F8",
    u"F9",
    u"F10",
    u"F11",
    u"F12",
    u"NumLock",
    u"Scroll",
    u"Shift",
    u"Ctrl",
    u"Alt",
    u"Equals",
    u"AppKey",
    u"Play",
    u"Stop",
    u"Prev",
    u"Next",
    u"VolUp",
    u"VolDown",
    u"F13",
    u"F14",
    u"F15",
    u"F16",
    u"F17",
    u"F18",
    u"F19",
};

// Display order.
constexpr std::array<const char16*, UKeyCode::kModifierCount> kModifierNames { u"Ctrl", u"Meta", u"Alt", u"Shift" };
// Runs parallel to kModifierNames: index 1 is "Meta" in one and kMeta in the other, so both must
// change together.
constexpr std::array<uint8, UKeyCode::kModifierCount> kModifierFlags { UKeyCode::kCtrl, UKeyCode::kMeta, UKeyCode::kAlt, UKeyCode::kShift };

struct TranslatedNames {
    std::array<String, UKeyCode::kKeyNameCount> keys;
    std::array<String, UKeyCode::kModifierCount> modifiers;

    TranslatedNames()
    {
        for (int32 i = 0; i < UKeyCode::kKeyNameCount; ++i)
            keys[i].assign(kKeyNames[i]);
        for (int32 i = 0; i < UKeyCode::kModifierCount; ++i)
            modifiers[i].assign(kModifierNames[i]);
    }
};

TranslatedNames& translatedNames()
{
    // Built on the first call, so a caller during static initialization finds it ready.
    static TranslatedNames names;
    return names;
}

// The translation of name + "[Key]", cut at a "[Key]" that the translation still holds.
void translateName(const char16* name, String& target)
{
    String source(name);
    source.append(u"[Key]");
    target.assign(TranslationTable::translateText(source.wideText()));
    // The search starts at 1, so the cut leaves at least one character of the name.
    int32 marker = target.findNext(1, ConstString(u"[Key]"));
    if (marker > 0)
        target.remove(marker);
}

bool initKeyNames(OneTimeProcedure&)
{
    UKeyCode::loadTranslatedNames();
    return true;
}

OneTimeProcedure keyNamesProcedure { true, initKeyNames, "UKeyCode", 50 };

bool hasNoCase(char16 c) { return charToLower16(c) == charToUpper16(c); }

// The modifier words of untranslated text, as the controller reads them.
uint8 parseModifierWords(const ConstString& text)
{
    // Words are searched anywhere in the text, and the aliases cross over: "Command" sets kCtrl
    // while "Control" sets kMeta.
    uint8 modifiers = 0;
    if (text.contains(u"Shift"))
        modifiers |= UKeyCode::kShift;
    if (text.contains(u"Alt") || text.contains(u"Option"))
        modifiers |= UKeyCode::kAlt;
    if (text.contains(u"Ctrl") || text.contains(u"Command"))
        modifiers |= UKeyCode::kCtrl;
    if (text.contains(u"Meta") || text.contains(u"Control"))
        modifiers |= UKeyCode::kMeta;
    return modifiers;
}

uint8 parseTranslatedModifiers(const ConstString& text)
{
    uint8 modifiers = 0;
    for (int32 i = 0; i < UKeyCode::kModifierCount; ++i) {
        const String& name = translatedNames().modifiers[i];
        if (!name.isEmpty() && text.contains(name))
            modifiers |= kModifierFlags[i];
    }
    return modifiers;
}

// A lone Shift on a character without case is not part of the key: the character already
// says it (a "!" is typed with Shift).
bool isLoneShiftOnCaselessCharacter(uint8 modifiers, uint8 virtualKey, char16 character)
{
    return modifiers == UKeyCode::kShift && virtualKey == UKeyCode::kNoKey && hasNoCase(character);
}

} // namespace

uint8 UKeyCode::virtualKeyOf(char16 character)
{
    char16 upper = charToUpper16(character);
    // The offset places '0' (48) at 128 and 'Z' (90) at 170, which still fits in eight bits.
    if ((upper >= u'0' && upper <= u'9') || (upper >= u'A' && upper <= u'Z'))
        return uint8(upper + kCharacterKeyOffset);
    if (upper == u' ')
        return kSpaceKey;
    return kNoKey;
}

const char16* UKeyCode::keyName(int32 virtualKey, bool translated)
{
    if (virtualKey < 1 || virtualKey > kKeyNameCount)
        return nullptr;
    if (translated)
        return translatedNames().keys[virtualKey - 1].wideText();
    return kKeyNames[virtualKey - 1];
}

const char16* UKeyCode::modifierName(int32 index, bool translated)
{
    QM_ASSERT(index >= 0 && index < kModifierCount);
    if (index < 0 || index >= kModifierCount)
        return nullptr;
    if (translated)
        return translatedNames().modifiers[index].wideText();
    return kModifierNames[index];
}

uint8 UKeyCode::modifierFlag(int32 index)
{
    QM_ASSERT(index >= 0 && index < kModifierCount);
    if (index < 0 || index >= kModifierCount)
        return 0;
    return kModifierFlags[index];
}

void UKeyCode::loadTranslatedNames()
{
    TranslatedNames& names = translatedNames();
    for (int32 i = 0; i < kKeyNameCount; ++i)
        translateName(kKeyNames[i], names.keys[i]);
    for (int32 i = 0; i < kModifierCount; ++i)
        translateName(kModifierNames[i], names.modifiers[i]);
}

void UKeyCode::normalize()
{
    // The order matters: the character is cleared after it has given a virtual key, and the Shift
    // test needs both results. Shift with "1" becomes key 129 and keeps Shift; Shift with "!" has
    // no virtual key and loses it.
    character = charToUpper16(character);
    if (virtualKey == kNoKey)
        virtualKey = virtualKeyOf(character);
    if (virtualKey != kNoKey)
        character = 0;
    if (isLoneShiftOnCaselessCharacter(modifiers, virtualKey, character))
        modifiers = 0;
}

bool UKeyCode::isEqual(const UKeyCode& other) const
{
    // Works on copies, so both operands stay as they were. An 'a' without a virtual key equals key
    // 145, since 97 is raised to 65 and 65 + 80 is 145.
    auto comparable = [](const UKeyCode& key) {
        UKeyCode result = key;
        if (result.virtualKey == kNoKey)
            result.virtualKey = virtualKeyOf(result.character);
        // A key with a virtual key is that key, whatever character came with it.
        if (result.virtualKey != kNoKey)
            result.character = 0;
        if (isLoneShiftOnCaselessCharacter(result.modifiers, result.virtualKey, result.character))
            result.modifiers = 0;
        return result;
    };
    UKeyCode left = comparable(*this);
    UKeyCode right = comparable(other);
    return left.virtualKey == right.virtualKey && left.character == right.character && left.modifiers == right.modifiers;
}

void UKeyCode::toString(String& target, bool translated, bool modifiersOnly) const
{
    target.assign(u"");
    uint8 key = virtualKey;
    char16 remaining = charToUpper16(character);
    if (key == kNoKey) {
        key = virtualKeyOf(character);
        if (key != kNoKey)
            remaining = 0;
    }

    bool wroteModifier = false;
    if (!isLoneShiftOnCaselessCharacter(modifiers, key, character)) {
        for (int32 i = 0; i < kModifierCount; ++i) {
            if (!(modifiers & kModifierFlags[i]))
                continue;
            if (wroteModifier)
                target.append(u'+');
            target.append(modifierName(i, translated));
            wroteModifier = true;
        }
    }
    // Returns before the joining "+", so Ctrl and Shift give "Ctrl+Shift".
    if (modifiersOnly)
        return;
    if (wroteModifier)
        target.append(u'+');

    // Text that holds modifiers alone is wiped here: Ctrl with no key has produced "Ctrl+" by now.
    if (key == kNoKey) {
        if (remaining == 0)
            target.assign(u"");
        else
            target.append(remaining);
        return;
    }
    // Undoes the offset: 163 gives 83, an "S". A value that lands between the digits and the
    // letters, such as 138 for ":", adds nothing.
    if (key >= kFirstCharacterKey) {
        char16 keyCharacter = char16(key - kCharacterKeyOffset);
        if (isCharAlphaNum16(keyCharacter))
            target.append(keyCharacter);
        return;
    }
    if (const char16* name = keyName(key, translated))
        target.append(name);
}

void UKeyCode::fromString(const ConstString& text, bool translated)
{
    *this = UKeyCode();
    if (text.isEmpty())
        return;

    modifiers = translated ? parseTranslatedModifiers(text) : parseModifierWords(text);
    int32 nameStart = 0;
    if (modifiers != 0) {
        int32 last = text.length() - 1;
        int32 plus = text.findPrev(last, u'+');
        // A plus at the very end belongs to the key's name, so the one before it is the separator:
        // in "Ctrl+Pad +" the plus at 9 is passed over, the one at 4 is found, and the name starts
        // at 5.
        if (plus == last)
            plus = last > 0 ? text.findPrev(last - 1, u'+') : -1;
        // A modifier word without a plus is the key itself: "Shift" is read as key 54 with no
        // modifiers.
        if (text.findNext(0, u'+') < 0)
            modifiers = 0;
        else
            nameStart = plus + 1;
    }
    String name;
    text.extract(name, uint32(nameStart));

    // Keys are tried upwards and the first name that matches wins, so "Next" gives 8 although 62
    // bears it too.
    for (int32 key = 1; key <= kKeyNameCount; ++key) {
        if (name.compare(ConstString(keyName(key, translated))) != 0)
            continue;
        virtualKey = uint8(key);
        if (!translated && key == kSpaceKey)
            character = u' ';
        return;
    }
    // A single character that matched no name is kept as typed and its key derived from it:
    // "Ctrl+S" gives 'S' and 163.
    if (name.length() == 1) {
        character = name.getChar16(0);
        virtualKey = virtualKeyOf(character);
    }
}

} // namespace Quillmark
