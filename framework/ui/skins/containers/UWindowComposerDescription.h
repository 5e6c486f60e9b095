#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/FString.h"
#include "base/objects/containers/CmArray.h"

namespace Quillmark {

class UIDescription;
class UIWindowComposerElement;
class UWindowComposerItem;

// A window composer's definition: its panes in skin order (owned), the storage id that
// names its controller and the controller id that names the preferences section of its
// states.
class UWindowComposerDescription : public FObject {
    QM_CLASS(UWindowComposerDescription, FObject)
public:
    UWindowComposerDescription(const char8* storageId, const char8* controllerId);
    UWindowComposerDescription(const UWindowComposerDescription&) = delete;
    UWindowComposerDescription& operator=(const UWindowComposerDescription&) = delete;
    ~UWindowComposerDescription() override;

    // From the element's ids and its "item" children that have a "location".
    static OPtr<UWindowComposerDescription> createWindowComposerDescription(UIWindowComposerElement& element);
    // The description of the skin's "windowcomposer" definition of that name; null when
    // there is none.
    static OPtr<UWindowComposerDescription> findDefinition(UIDescription* description, const char8* name);

    // Takes over the caller's reference.
    void addItem(UWindowComposerItem* item);
    int32 countItems() const { return m_items.count(); }
    UWindowComposerItem* getItem(int32 index) const;
    const FString& getStorageId() const { return m_storageId; }
    const FString& getControllerId() const { return m_controllerId; }

private:
    CmArray m_items { 0, 10 };
    FString m_storageId;
    FString m_controllerId;
};

} // namespace Quillmark
