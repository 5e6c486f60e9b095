#pragma once

#include "base/core/string/FString.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// One pane of a window composer: the template that builds it, its side and its options,
// its title, its exclusive group, and the names of its show value. A copy copies every
// field.
class UWindowComposerItem : public CmObject {
    QM_CLASS(UWindowComposerItem, CmObject)
public:
    // The keywords of the item's "location"; the side is location & kSideMask.
    enum Location : int32 {
        kCenter = 0x1,
        kTop = 0x2,
        kLeft = 0x4,
        kRight = 0x8,
        kBottom = 0x10,
        kSideMask = 0x1F,
        kInner = 0x20,
    };
    // The keywords of the item's "style".
    enum Style : int32 {
        kOptional = 0x1,
        kDefaultShow = 0x2,
        kSizable = 0x4,
        kAttachInvert = 0x8,
        kResize = 0x10,
    };

    UWindowComposerItem() = default;
    UWindowComposerItem(const UWindowComposerItem& other) = default;
    UWindowComposerItem& operator=(const UWindowComposerItem&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UWindowComposerItem(*this); }

    int32 side() const { return location & kSideMask; }
    bool hasStyle(int32 bits) const { return (style & bits) != 0; }
    // Optional, or named by a show or value name.
    bool takesPart() const { return hasStyle(kOptional) || !showName.isEmpty() || !valueName.isEmpty(); }

    FString name;
    int32 location = 0;
    int32 style = 0;
    String title;
    FString exclusive;
    FString showName;
    FString valueName;
};

} // namespace Quillmark
