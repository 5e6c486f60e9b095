#pragma once

#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

// A pane container with tabs.
class UIMultiPaneElement : public UIViewElement {
public:
    static constexpr int32 kKind = 78;

    UIMultiPaneElement() = default;

    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIViewElement::isKindOf(kind); }

    uint32 style = 2;
    int32 tabWidth = -1;
};

} // namespace Quillmark
