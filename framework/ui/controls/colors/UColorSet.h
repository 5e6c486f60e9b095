#pragma once

#include "base/core/string/String.h"
#include "base/core/templates/TArray.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/UColor.h"

#include <vector>

namespace Quillmark {

// A named, ordered list of named colours (packed 0xAARRGGBB), with a second list of default
// colours the set can be reset to. A colour added with insertColor may be recoloured by the
// skin: a named colour "ColorSet.<set>.<index>.<colour>" of the default scheme (names in
// their untranslated source text) replaces it. Every change tells the dependents
// kSetChanged; holdChanges gathers the changes of a batch into one message. Colours read
// from a stream or an attribute tree with alpha byte 0 read as opaque.
//
// UI thread only: getColor and getColorName answer objects shared by every set, to be
// copied at once.
class UColorSet : public CmObject {
    QM_CMOBJECT_CLASS(UColorSet, CmObject)
public:
    // The message of a change.
    static constexpr int32 kSetChanged = 1;
    // The flags word.
    static constexpr uint16 kFixedSize = 0x01;
    static constexpr uint16 kColorsChanged = 0x02;
    static constexpr uint16 kCountChanged = 0x04;
    static constexpr uint16 kNameChanged = 0x08;
    static constexpr uint16 kHeld = 0x10;
    static constexpr uint16 kPending = kColorsChanged | kCountChanged | kNameChanged;
    // What getColorName answers outside the set.
    static constexpr const char16* kOutOfRangeName = u"Index out of range!";

    // name may be null.
    explicit UColorSet(const char16* name = nullptr);
    UColorSet(const UColorSet& other);
    UColorSet& operator=(const UColorSet&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UColorSet(*this); }

    const String& getName() const { return m_name; }
    void setName(const char16* name);
    int32 countColors() const { return m_colors.count(); }
    int32 countDefaultColors() const { return m_defaultColors.count(); }
    uint16 getFlags() const { return m_flags; }
    bool isFixedSize() const { return (m_flags & kFixedSize) != 0; }
    void setFixedSize(bool fixed);

    // Opaque white outside the set.
    const UColor& getColor(int32 index);
    // kOutOfRangeName outside the set.
    const String& getColorName(int32 index);
    // The last colour of that name (case-sensitive), else white.
    const UColor& getColorByName(const char16* name);
    // The first index of a colour equal in all four components, else -1.
    int32 indexOfColor(const UColor& color);
    // The last index of that name; index is -1 and the answer false when there is none.
    bool indexOfName(const char16* name, int32& index);
    uint32 getDefaultColor(int32 index);
    const String& getDefaultColorName(int32 index);

    // Appends (index outside the set) or inserts; then the skin's colour of the key
    // replaces the colour given.
    void insertColor(const char16* name, const UColor& color, int32 index);
    void removeColor(int32 index);
    // Outside the set nothing happens.
    void setColor(int32 index, const UColor& color);
    void setColorByName(const char16* name, const UColor& color);
    // Outside the set only the message is sent.
    void setColorName(int32 index, const char16* name);
    // One message for all.
    void removeAll();
    // The colours become the defaults; no message.
    void setDefaultsFromColors();
    // The defaults become the colours, with one message (none when nothing changed).
    void restoreDefaults();

    // Opens (true) or closes (false) a batch; batches do not nest.
    void holdChanges(bool hold);
    // Sends the pending message unless a batch is open.
    void flushChanges();

    // HSL changes of every colour, each bounded to 0..255, one message per colour.
    void adjustSaturation(int32 delta);
    void reduceSaturation(int32 delta);
    void adjustLightness(int32 delta);
    void reduceLightness(int32 delta);

    // The stream form: name, the colours with their names, the defaults, the fixed-size
    // flag. Reading refuses counts that the bytes left cannot hold and a stream that ends
    // early, changing nothing then.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    // The attribute form: "SetName", the lists "Set" and "DefSet" of "Name" and "Color",
    // and "FixedSize" 1 when fixed.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;

    // "ColorSet.<set>.<index>.<colour>", names in their source text.
    static String overrideKey(const String& setName, int32 index, const String& colorName);

    // A colour with its name, as the stream and attribute forms carry it.
    struct NamedColorEntry {
        String name;
        uint32 color = 0;
    };

private:
    // Sets the pending bit and reports unless a batch is open.
    void report(uint16 pending);
    // Opens a batch when none is open; true when it did.
    bool openBatch();
    void appendDefault(const String& name, uint32 color);
    void adjustHSL(int32 delta, bool saturation, bool raise);
    void replaceWith(const String& name, const std::vector<NamedColorEntry>& colors, const std::vector<NamedColorEntry>& defaults, bool fixed);
    bool inRange(int32 index) const { return index >= 0 && index < m_colors.count(); }

    TArray<uint32> m_colors;
    TArray<uint32> m_defaultColors;
    TArray<String> m_names;
    TArray<String> m_defaultNames;
    String m_name;
    uint16 m_flags = 0;
};

} // namespace Quillmark
