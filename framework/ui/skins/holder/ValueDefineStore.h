#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

#include <vector>

namespace Quillmark {

class IController;
class UIValueDefineElement;
class UValue;

// The values that skin templates define for themselves with "valuedefine", so that views
// of a template can share a value no controller supplies. A "local" definition makes one
// value per controller the template is built with; any other scope makes one value for
// everybody. The store holds the values; an entry goes when its value announces its end
// or, for a local one, when its controller does.
class ValueDefineStore : public CmObject {
    QM_CLASS(ValueDefineStore, CmObject)
public:
    struct Entry {
        // The definition's name with the holder's template variables substituted.
        String name;
        // The controller of a local definition; null for a global one. Not held.
        IController* owner = nullptr;
        // Null for a definition of an unknown type.
        IPtr<UValue> value;
        // The owner's framework object, which announces its end; null when there is none.
        CmObject* watched = nullptr;
    };

    // The module's store, made on first use and released at module exit; null after it.
    static ValueDefineStore* instance();
    ValueDefineStore() = default;
    ValueDefineStore(const ValueDefineStore&) = delete;
    ValueDefineStore& operator=(const ValueDefineStore&) = delete;
    ~ValueDefineStore() override;

    // Enters the definition met while building a template with controller, unless an
    // entry of its name and owner exists already.
    void define(const UIValueDefineElement& definition, IController* controller);
    // The value of controller's local entry of that name, else of the global one; null
    // when neither exists. No reference is added.
    UValue* find(const char8* name, IController* controller) const;
    // The entry of exactly that name and owner, or null.
    const Entry* findEntry(const char8* name, IController* owner) const;
    int32 countEntries() const { return static_cast<int32>(m_entries.size()); }

    // A value or a controller that announces its end loses its entries.
    void notify(CmObject* changed, int32 message) override;

private:
    static OPtr<UValue> makeValue(const UIValueDefineElement& definition);
    bool isWatched(const CmObject* watched) const;
    // Stops hearing the entry's value and, with its last entry, its owner.
    void forget(Entry& entry);
    void dropEntries(CmObject* ended);

    std::vector<Entry> m_entries;
};

} // namespace Quillmark
