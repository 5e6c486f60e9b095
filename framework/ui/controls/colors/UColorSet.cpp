/*
 * Keeps an ordered list of named ARGB colours and a second list of defaults to go back to, each as
 * two parallel arrays that must grow, shrink and shift together. Changes to the name and the
 * current colours pass through report, which sends kSetChanged at once or, while changes are held,
 * leaves them for one message at release. insertColor lets the default scheme replace a colour as
 * it goes in. Loading from a stream or from attributes first reads into temporary lists and then
 * ends in replaceWith.
 */
#include "ui/controls/colors/UColorSet.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/text/CmString.h"
#include "base/objects/text/TranslationTable.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>
#include <utility>

namespace Quillmark {

QM_REGISTER_CLASS(UColorSet, &CmObject::metaClassRecord);

namespace {

constexpr const char8* kSetNameAttribute = "SetName";
constexpr const char8* kColorsAttribute = "Set";
constexpr const char8* kDefaultsAttribute = "DefSet";
constexpr const char8* kNameAttribute = "Name";
constexpr const char8* kColorAttribute = "Color";
constexpr const char8* kFixedSizeAttribute = "FixedSize";
// The fewest bytes of a name and colour pair in the stream form: the name's count and the
// colour.
constexpr int64 kMinPairSize = 8;
constexpr uint32 kOpaqueAlpha = 0xFF000000;
constexpr int32 kHSLMax = 255;

// A stored colour whose alpha byte is 0 reads as opaque.
uint32 withAlpha(uint32 color)
{
    // Only a zero top byte is below 0x01000000: 0x00FF0000 becomes 0xFFFF0000, while 0x80FF0000
    // stays. A fully transparent colour therefore comes back opaque after being stored and read.
    return color < 0x01000000 ? color | kOpaqueAlpha : color;
}

// Appends to make room, then shifts the tail up from the end: x at 1 in a, b, c gives a, b, c, x
// and then a, x, b, c. value must not refer to an element of the array, as those move meanwhile.
template<class T>
void insertInto(TArray<T>& array, int32 index, const T& value)
{
    array.add(value);
    for (int32 at = array.count() - 1; at > index; --at)
        array.at(at) = array.at(at - 1);
    array.at(index) = value;
}

template<class T>
void copyInto(TArray<T>& target, const TArray<T>& source)
{
    for (const T& value : source)
        target.add(value);
}

// The source text of a translated name, else the name.
String sourceTextOf(const String& name)
{
    TranslationTable* table = TranslationTable::instance();
    const char16* source = table ? table->findSourceText(name.wideText()) : nullptr;
    return source ? String(source) : String(name);
}

// The default scheme's named colour of key, when there is one.
bool skinColor(const String& key, UColor& color)
{
    IViewApplication* application = viewApplication();
    UScheme* scheme = UScheme::resolve(application ? application->getDefaultScheme() : nullptr);
    return scheme && scheme->findNamedColor(key.narrowText(), color);
}

bool readPairs(FStreamer& stream, std::vector<UColorSet::NamedColorEntry>& pairs)
{
    uint32 count = 0;
    if (!stream.readInt32u(count))
        return false;
    int64 left = stream.bytesLeft();
    // Refuses an impossible count before the loop: with 80 bytes left at most 10 pairs fit. A
    // negative bytesLeft skips this check, and a failing read then ends the loop.
    if (left >= 0 && int64(count) > left / kMinPairSize)
        return false;
    for (uint32 index = 0; index < count; ++index) {
        UColorSet::NamedColorEntry pair;
        if (!pair.name.readFromStream(stream) || !stream.readInt32u(pair.color))
            return false;
        pair.color = withAlpha(pair.color);
        pairs.push_back(std::move(pair));
    }
    return true;
}

bool writePairs(FStreamer& stream, TArray<String>& names, TArray<uint32>& colors)
{
    bool written = stream.writeInt32u(uint32(colors.count()));
    for (int32 index = 0; index < colors.count() && written; ++index)
        written = CmString::writeStringToStreamer(names.at(index), stream) && stream.writeInt32u(colors.at(index));
    return written;
}

// The elements of a sub-list that have both a name and a colour.
std::vector<UColorSet::NamedColorEntry> readList(FAttributes& attributes, const char8* list)
{
    std::vector<UColorSet::NamedColorEntry> pairs;
    attributes.rewindList(list);
    while (OPtr<FAttributes> entry = adoptRef(attributes.getSubList(list))) {
        UColorSet::NamedColorEntry pair;
        int64 color = 0;
        // An incomplete element is dropped whole, which keeps names and colours paired; later
        // elements move up one place.
        if (!entry->getString(kNameAttribute, pair.name) || !entry->getInt64(kColorAttribute, color))
            continue;
        pair.color = withAlpha(uint32(color));
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

void storeList(FAttributes& attributes, const char8* list, TArray<String>& names, TArray<uint32>& colors)
{
    for (int32 index = 0; index < colors.count(); ++index) {
        OPtr<FAttributes> entry = adoptRef(new FAttributes);
        entry->setString(kNameAttribute, names.at(index), true);
        // The 64-bit attribute holds the unsigned colour as a positive number, 0xFFFF0000 as
        // 4294901760; readList casts it back.
        entry->setInt64(kColorAttribute, colors.at(index));
        attributes.addToSubList(list, entry.take());
    }
}

} // namespace

UColorSet::UColorSet(const char16* name)
    : m_name(name ? name : u"")
{
}

UColorSet::UColorSet(const UColorSet& other)
    : CmObject(other)
    , m_name(other.m_name)
    , m_flags(other.m_flags)
{
    copyInto(m_colors, other.m_colors);
    copyInto(m_defaultColors, other.m_defaultColors);
    copyInto(m_names, other.m_names);
    copyInto(m_defaultNames, other.m_defaultNames);
}

void UColorSet::report(uint16 pending)
{
    m_flags |= pending;
    flushChanges();
}

// Sends one message however many bits are pending. They are cleared before the broadcast, so that
// a change a dependent makes during it is not wiped afterwards.
void UColorSet::flushChanges()
{
    if (m_flags & kHeld || !(m_flags & kPending))
        return;
    m_flags &= ~kPending;
    changed(kSetChanged);
}

// The hold is a flag and not a counter: a second hold does nothing, and the first release ends it
// and sends what has gathered.
void UColorSet::holdChanges(bool hold)
{
    if (hold == ((m_flags & kHeld) != 0))
        return;
    if (hold) {
        m_flags |= kHeld;
        return;
    }
    m_flags &= ~kHeld;
    flushChanges();
}

// True only for the caller that began the hold, who must then release it. When restoreDefaults
// calls removeAll, the inner call gets false and leaves the outer hold in place.
bool UColorSet::openBatch()
{
    if (m_flags & kHeld)
        return false;
    holdChanges(true);
    return true;
}

void UColorSet::setName(const char16* name)
{
    m_name = String(name ? name : u"");
    report(kNameChanged);
}

void UColorSet::setFixedSize(bool fixed)
{
    m_flags = fixed ? m_flags | kFixedSize : m_flags & ~kFixedSize;
}

const UColor& UColorSet::getColor(int32 index)
{
    // One object serves all calls and all sets, so a returned reference shows the colour of the
    // latest call; copy it before asking for another. An index out of range gives white.
    static UColor shared;
    shared = UColor(kWhite);
    if (inRange(index))
        shared.setArgb(m_colors.at(index));
    return shared;
}

const String& UColorSet::getColorName(int32 index)
{
    static const String outOfRange(kOutOfRangeName);
    return inRange(index) ? m_names.at(index) : outOfRange;
}

const UColor& UColorSet::getColorByName(const char16* name)
{
    int32 index = -1;
    indexOfName(name, index);
    return getColor(index);
}

int32 UColorSet::indexOfColor(const UColor& color)
{
    for (int32 index = 0; index < m_colors.count(); ++index)
        if (UColor(m_colors.at(index)) == color)
            return index;
    return -1;
}

bool UColorSet::indexOfName(const char16* name, int32& index)
{
    index = -1;
    if (!name)
        return false;
    String wanted(name);
    // The loop runs on after a match, so the last of equal names wins: in A, B, A a search for A
    // gives 2. indexOfColor returns the first match instead.
    for (int32 at = 0; at < m_names.count(); ++at)
        if (m_names.at(at).compare(wanted, ConstString::kCaseSensitive) == 0)
            index = at;
    return index >= 0;
}

uint32 UColorSet::getDefaultColor(int32 index)
{
    return index >= 0 && index < m_defaultColors.count() ? m_defaultColors.at(index) : UColor::getStandardColor(kWhite);
}

const String& UColorSet::getDefaultColorName(int32 index)
{
    static const String outOfRange(kOutOfRangeName);
    return index >= 0 && index < m_defaultNames.count() ? m_defaultNames.at(index) : outOfRange;
}

// Set Basic, index 3 and colour Red give ColorSet.Basic.3.Red. Names go in as source text where
// the translation table has it, so that a translated name leads to the same key.
String UColorSet::overrideKey(const String& setName, int32 index, const String& colorName)
{
    String number;
    number.printf(u"%d", index);
    String key(u"ColorSet.");
    key.append(sourceTextOf(setName).wideText());
    key.append(u".");
    key.append(number.wideText());
    key.append(u".");
    key.append(sourceTextOf(colorName).wideText());
    return key;
}

// Inserts before index, or at the end for an index outside the list such as -1; index then becomes
// the real position, which the override key needs. A scheme colour found under that key replaces
// the one passed in. Entries that shift up keep their colours and are not looked up again.
void UColorSet::insertColor(const char16* name, const UColor& color, int32 index)
{
    String colorName(name ? name : u"");
    if (!inRange(index)) {
        index = m_colors.count();
        m_colors.add(color.getArgb());
        m_names.add(colorName);
    } else {
        insertInto(m_colors, index, color.getArgb());
        insertInto(m_names, index, colorName);
    }
    UColor skinned;
    if (skinColor(overrideKey(m_name, index, colorName), skinned) && inRange(index)) {
        m_colors.at(index) = skinned.getArgb();
        report(kColorsChanged);
    }
    report(kCountChanged);
}

void UColorSet::removeColor(int32 index)
{
    m_colors.removeAt(index);
    m_names.removeAt(index);
    report(kCountChanged);
}

void UColorSet::setColor(int32 index, const UColor& color)
{
    if (!inRange(index))
        return;
    m_colors.at(index) = color.getArgb();
    report(kColorsChanged);
}

void UColorSet::setColorByName(const char16* name, const UColor& color)
{
    int32 index = -1;
    if (indexOfName(name, index))
        setColor(index, color);
}

void UColorSet::setColorName(int32 index, const char16* name)
{
    if (inRange(index))
        m_names.at(index) = String(name ? name : u"");
    report(kColorsChanged);
}

void UColorSet::removeAll()
{
    bool opened = openBatch();
    // The batch merges the reports of the single removals, so a caller without a hold causes one
    // message, and an already empty set none.
    while (m_colors.count() > 0) {
        m_names.removeAt(0);
        m_colors.removeAt(0);
        report(kCountChanged);
    }
    if (opened)
        holdChanges(false);
}

void UColorSet::appendDefault(const String& name, uint32 color)
{
    m_defaultNames.add(name);
    m_defaultColors.add(color);
}

void UColorSet::setDefaultsFromColors()
{
    // The defaults are rebuilt without a report, as the current colours stay the same.
    m_defaultColors.removeAll();
    m_defaultNames.removeAll();
    for (int32 index = 0; index < m_colors.count(); ++index)
        appendDefault(getColorName(index), getColor(index).getArgb());
}

void UColorSet::restoreDefaults()
{
    bool opened = openBatch();
    // Equal counts let the entries be overwritten in place, without the scheme lookup; otherwise
    // the list is rebuilt through insertColor, where the scheme may replace a default's colour.
    if (m_colors.count() == m_defaultColors.count()) {
        for (int32 index = 0; index < m_colors.count(); ++index) {
            m_colors.at(index) = m_defaultColors.at(index);
            m_names.at(index) = m_defaultNames.at(index);
            report(kColorsChanged);
        }
        m_flags &= ~kCountChanged;
    } else {
        removeAll();
        for (int32 index = 0; index < m_defaultColors.count(); ++index)
            insertColor(m_defaultNames.at(index).wideText(), UColor(m_defaultColors.at(index)), -1);
        report(kCountChanged);
    }
    if (opened)
        holdChanges(false);
}

void UColorSet::adjustHSL(int32 delta, bool saturation, bool raise)
{
    for (int32 index = 0; index < m_colors.count(); ++index) {
        UColor color(m_colors.at(index));
        int32 hue = 0, s = 0, l = 0;
        color.getHSL(hue, s, l);
        int32& part = saturation ? s : l;
        // Steps beyond 0..255 are lost: 240 raised by 30 stops at 255, and reducing by 30 then
        // gives 225.
        part = raise ? std::min(part + delta, kHSLMax) : std::max(part - delta, 0);
        color.setHSL(hue, s, l);
        // Each colour reports by itself; a hold around the call turns this into one message.
        setColor(index, color);
    }
}

void UColorSet::adjustSaturation(int32 delta) { adjustHSL(delta, true, true); }
void UColorSet::reduceSaturation(int32 delta) { adjustHSL(delta, true, false); }
void UColorSet::adjustLightness(int32 delta) { adjustHSL(delta, false, true); }
void UColorSet::reduceLightness(int32 delta) { adjustHSL(delta, false, false); }

// The name quietly, the colours through insertColor (so the skin may recolour them), the
// defaults as read.
void UColorSet::replaceWith(const String& name, const std::vector<NamedColorEntry>& colors,
    const std::vector<NamedColorEntry>& defaults, bool fixed)
{
    // The name has to change before the inserts, since insertColor builds its override key from
    // m_name.
    m_name = name;
    removeAll();
    for (const NamedColorEntry& pair : colors)
        insertColor(pair.name.wideText(), UColor(pair.color), -1);
    m_defaultColors.removeAll();
    m_defaultNames.removeAll();
    for (const NamedColorEntry& pair : defaults)
        appendDefault(pair.name, pair.color);
    setFixedSize(fixed);
}

bool UColorSet::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream)
        return false;
    String name;
    std::vector<NamedColorEntry> colors;
    std::vector<NamedColorEntry> defaults;
    bool fixed = false;
    // The order mirrors writeToStream. Only locals are filled up to here, so a failure at any
    // point leaves the set as it was.
    if (!name.readFromStream(*stream) || !readPairs(*stream, colors) || !readPairs(*stream, defaults) || !stream->readBool(fixed))
        return false;
    replaceWith(name, colors, defaults, fixed);
    return true;
}

bool UColorSet::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream)
        return false;
    bool written = CmString::writeStringToStreamer(m_name, *stream) && writePairs(*stream, m_names, m_colors)
        && writePairs(*stream, m_defaultNames, m_defaultColors) && stream->writeBool(isFixedSize());
    return written && context.checkError() == 0;
}

bool UColorSet::storeAttributes(FAttributes& attributes)
{
    attributes.setString(kSetNameAttribute, m_name, true);
    storeList(attributes, kColorsAttribute, m_names, m_colors);
    storeList(attributes, kDefaultsAttribute, m_defaultNames, m_defaultColors);
    // Written only when set; restoreAttributes starts from 0, so an absent attribute means not
    // fixed.
    if (isFixedSize())
        attributes.setInt64(kFixedSizeAttribute, 1);
    return true;
}

bool UColorSet::restoreAttributes(FAttributes& attributes)
{
    // An absent name keeps the present one, but an absent colour list empties the set, since
    // replaceWith puts in just what readList found.
    String name(m_name);
    attributes.getString(kSetNameAttribute, name);
    int64 fixed = 0;
    attributes.getInt64(kFixedSizeAttribute, fixed);
    replaceWith(name, readList(attributes, kColorsAttribute), readList(attributes, kDefaultsAttribute), fixed >= 1);
    return true;
}

} // namespace Quillmark
