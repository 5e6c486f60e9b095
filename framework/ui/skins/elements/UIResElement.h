#pragma once

#include "ui/skins/model/UIElement.h"

namespace Quillmark {

// A file resource of the skin's resource source.
class UIResElement : public UIElement {
public:
    static constexpr int32 kKind = 7;

    UIResElement() = default;

    // Name and data, then "path": UTF-8, made UTF-16 with every "/" turned into "\\".
    void readAttributes(const CmArray& list) override;
    // Name, data and the stored path.
    void writeAttributes(CmArray& list) const override;
    bool isValid() const override;
    // The base form, then the path.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    // UTF-16, separators "\\".
    FString path;
};

} // namespace Quillmark
