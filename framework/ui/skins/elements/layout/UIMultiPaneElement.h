#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A pane container with tabs.
class UIMultiPaneElement : public UIKindedElement<UIMultiPaneElement, UIViewElement, UIElementKind::MultiPane> {
public:
    // "style" flags.
    static const SkinWord kStyles[];

    UIMultiPaneElement() = default;

    // The common view attributes, then "style" (replacing the initial tabsBottom, also
    // when absent) and "tabwidth".
    void readAttributes(const XmlTagAttributes& list) override;
    void writeAttributes(CmArray& list) const override;
    // The view form, then style and tabWidth.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    uint32 style = 2;
    // Changes only where a tag gives it.
    int32 tabWidth = -1;
};

} // namespace Quillmark
