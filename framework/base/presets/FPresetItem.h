#pragma once

#include "base/core/string/FString.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FPresetList;

// What a preset list holds: a single preset or a sub-list. Both carry a name shown to the
// user; only lists answer isList and getList.
class FPresetItem : public CmObject {
    QM_CLASS(FPresetItem, CmObject)
public:
    FPresetItem() = default;
    explicit FPresetItem(const char16* name);
    FPresetItem(const FPresetItem& other);
    FPresetItem& operator=(const FPresetItem&) = delete;

    // A new item with a copy of the name.
    [[nodiscard]] CmObject* clone() const override;

    virtual const String& getName() const { return m_name; }
    // Replaces the name; a null text empties it.
    virtual void setName(const char16* text);
    virtual bool isList() const { return false; }
    // The list itself for lists, null for presets.
    virtual FPresetList* getList() { return nullptr; }

protected:
    FString m_name;
};

} // namespace Quillmark
