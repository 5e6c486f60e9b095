#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostValue.h"

#include <string>
#include <vector>

namespace Quillmark {

class IValue;

// The named host values of one setup-window controller: each add asks the window's service
// directory for a new value of a host value kind, sets its range and start, makes the
// target (the controller) the value's target under the tag and keeps the value under its
// name. Values are added while the controller builds its window and are never removed one
// by one; the container releases them all when it goes. Main thread only.
class PValueContainer final {
public:
    // valueSource may be null (every add then fails); target is lent and may be null.
    PValueContainer(IHostServiceDirectory* valueSource, FUnknown* target);
    // Releases every value, which no longer tells the target.
    ~PValueContainer();
    PValueContainer(const PValueContainer&) = delete;
    PValueContainer& operator=(const PValueContainer&) = delete;

    // Each add answers the new value, held by the container, or null when there is no
    // value source or the host cannot make the kind; then no entry is added.
    IHostValue* addBoolValue(int32 tag, const char8* name, bool start);
    IHostValue* addIntValue(int32 tag, const char8* name, int32 minimum, int32 maximum, int32 start);
    // start may be null.
    IHostValue* addStringValue(int32 tag, const char8* name, const char16* start);
    // items is ended by a null text, or null; current null selects the first item.
    IHostValue* addListValue(int32 tag, const char8* name, const char16* const* items, const char16* current);
    // A choice among the entries of a menu the controller fills (IMenuValue), from the
    // host's menu-value factory.
    IHostValue* addMenuValue(int32 tag, const char8* name);
    // A table whose cells the controller provides (IMatrixValue), from the host's matrix
    // factory.
    IHostValue* addMatrixValue(int32 tag, const char8* name);

    // The first value registered under the tag, or null.
    IHostValue* findValueByTag(int32 tag) const;
    // The first value of exactly that name (case-sensitive), or null; name may be null.
    IHostValue* findValueByName(const char8* name) const;
    // The framework value object of those values (borrowed), or null.
    IValue* valueObjectByTag(int32 tag) const;
    IValue* valueObjectByName(const char8* name) const;

    IHostServiceDirectory* getValueSource() const { return m_valueSource.get(); }

private:
    struct Entry {
        OPtr<IHostValue> value;
        std::string name;
        OPtr<IValue> object;
    };

    // A new host value of the kind iid, with one reference, or null.
    OPtr<IHostValue> makeValue(const FUID& iid) const;
    // Steps 3 to 5 of every add: target, the text flag, the entry.
    IHostValue* keep(OPtr<IHostValue> value, int32 tag, const char8* name, bool textValue);
    const Entry* entryByTag(int32 tag) const;
    const Entry* entryByName(const char8* name) const;

    IPtr<IHostServiceDirectory> m_valueSource;
    FUnknown* m_target;
    std::vector<Entry> m_entries;
};

} // namespace Quillmark
