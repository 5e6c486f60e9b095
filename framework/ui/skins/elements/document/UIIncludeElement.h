#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// Another description file to merge. The name holds the file's path (separators "\\").
class UIIncludeElement : public UIElement {
public:
    static constexpr int32 kKind = 5;

    UIIncludeElement() = default;

    // "file" into the name (UTF-16, "/" stored as "\\") and "condition"; the base
    // attributes are not read.
    void readAttributes(const CmArray& list) override;
    void writeAttributes(CmArray& list) const override;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    FString condition;
};

} // namespace Quillmark
