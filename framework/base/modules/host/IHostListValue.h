#pragma once

#include "base/modules/host/IHostValue.h"

namespace Quillmark {

// The host's value kind of one text of a list.
class IHostListValue : public IHostValue {
public:
    static constexpr FUID iid { 0x5730772A, 0x32DA4950, 0xBD57EC7C, 0x821EDC4E };

protected:
    ~IHostListValue() = default;
};

class IValueListItems;

// The choices of a host value that the host itself fills (the effect types of a slot, the
// output buses of a send), asked of the value: its entries, which may be separators and
// sub-lists.
class IValueList : public FUnknown {
public:
    static constexpr FUID iid { 0xC0603267, 0x9FAD445E, 0x84A3C0F1, 0xBA97C8A6 };

    // Reads the choices again.
    virtual void refresh() = 0;
    // The top list; no reference for the caller.
    virtual IValueListItems* getRootList() = 0;
    // Whether the first ordinary entry keeps its own tag.
    virtual bool getFlag() = 0;

protected:
    ~IValueList() = default;
};

// The entries of one level of a value list.
class IValueListItems : public FUnknown {
public:
    static constexpr FUID iid { 0xDA2F380C, 0xC56146B2, 0xB21F6B74, 0xDD3797C2 };

    // The kinds of entries.
    static constexpr int32 kSubList = 1;
    static constexpr int32 kSeparator = 2;
    // Bit 0 of an entry's state.
    static constexpr int32 kEnabled = 1;

    virtual int32 countEntries() = 0;
    virtual int32 getEntryKind(int32 index) = 0;
    // Never null.
    virtual const char16* getEntryTitle(int32 index) = 0;
    virtual int32 getEntryState(int32 index) = 0;
    virtual int32 getEntryTag(int32 index) = 0;
    // The sub-list of a kSubList entry, or null; no reference for the caller.
    virtual IValueListItems* getSubList(int32 index) = 0;

protected:
    ~IValueListItems() = default;
};

} // namespace Quillmark
