#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/string/FString.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

// One entry of a view list's description: the template that builds its child, the on/off
// value that shows it, its length limits along the list's axis, the length it goes back
// to and its place among the compressible items. A plain record shared by reference; it
// holds references to its child view (while shown) and its value.
class UViewListItem : public FObject {
    QM_CLASS(UViewListItem, FObject)
public:
    // The keywords of the item's "style".
    enum Flags : uint32 {
        kSizable = 0x1,
        kCompressible = 0x2,
        kOptional = 0x4,
        kDefaultHide = 0x8,
    };
    // A length, limit or preferred length not given.
    static constexpr int32 kNone = -1;

    UViewListItem() = default;
    UViewListItem(const UViewListItem&) = delete;
    UViewListItem& operator=(const UViewListItem&) = delete;
    ~UViewListItem() override;

    bool hasFlag(uint32 flag) const { return (flags & flag) != 0; }
    bool isSizable() const { return hasFlag(kSizable); }
    bool isCompressible() const { return hasFlag(kCompressible); }
    // The least length a drag or the spreading gives it: 0 when compressible, the minimum
    // of a sizable item, else length.
    int32 minimumFor(int32 length) const;

    uint32 flags = 0;
    FString name;
    String title;
    FString valueName;
    int32 minLength = kNone;
    int32 maxLength = kNone;
    int32 defaultLength = kNone;
    int32 preferredLength = kNone;
    int32 compressOrder = 0;
    IPtr<UView> view;
    IPtr<UValue> visibility;
};

} // namespace Quillmark
