#pragma once

#include "base/core/object/IPtr.h"
#include "base/presets/FPresetItem.h"

namespace Quillmark {

// One preset: a name and the object that holds the stored state (a clone of a live
// object, an attribute tree, or in folder lists the path of the preset's file).
//
// A fixed preset (can-modify clear) keeps its name: setName ignores it, and lists neither
// rename nor remove it. The name-changed flag records a rename until a list clears it.
// Objects of the class are written under "PPreset"; both names create it.
class FPreset : public FPresetItem {
    QM_CMOBJECT_CLASS(FPreset, FPresetItem)
public:
    static constexpr uint32 kCanModify = 1;
    static constexpr uint32 kNameChanged = 2;

    FPreset() = default;
    // Takes over the caller's reference to object, which may be null; the preset is
    // modifiable.
    FPreset(CmObject* object, const char16* name);
    // Shares the object.
    FPreset(const FPreset& other);
    FPreset& operator=(const FPreset&) = delete;
    ~FPreset() override;

    // Nothing for a fixed preset; else the new name, marked as changed.
    void setName(const char16* text) override;
    // The names, case-sensitively by code value; an empty name sorts first. Objects that
    // are no preset items are ordered as CmObject orders them.
    int32 compare(const CmObject* other) const override;
    // "Name", "Object" (held plainly: the preset keeps it alive), "No Modify" = 1 for a
    // fixed preset and "Unrenamed" = 1 for a name never changed. True.
    bool storeAttributes(FAttributes& attributes) override;
    // The same keys; missing flag keys give a modifiable, renamed preset. True.
    bool restoreAttributes(FAttributes& attributes) override;
    // The name, the object and the flags word; false when the stream recorded an error.
    bool writeToStream(CmStreamContext& context) override;
    bool readFromStream(CmStreamContext& context) override;
    [[nodiscard]] CmObject* clone() const override;

    // No reference added.
    CmObject* getObject() const { return m_object.get(); }
    uint32 getFlags() const { return m_flags; }
    bool canModify() const { return m_flags & kCanModify; }
    void setCanModify(bool state) { setFlag(kCanModify, state); }
    bool isNameChanged() const { return m_flags & kNameChanged; }
    void clearNameChanged() { setFlag(kNameChanged, false); }

private:
    void setFlag(uint32 flag, bool state) { m_flags = state ? (m_flags | flag) : (m_flags & ~flag); }

    IPtr<CmObject> m_object;
    uint32 m_flags = 0;
};

} // namespace Quillmark
