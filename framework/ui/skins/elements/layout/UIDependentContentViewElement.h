#pragma once

#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIKindedElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinWord.h"

namespace Quillmark {

// A view whose content, built from a template, depends on a value.
class UIDependentContentViewElement : public UIKindedElement<UIDependentContentViewElement, UIViewElement, UIElementKind::DependentContentView> {
public:
    // "style" flags.
    static const SkinWord kStyles[];

    UIDependentContentViewElement() = default;

    // The common view attributes, then "template" and "style".
    void readAttributes(const XmlTagAttributes& list) override;
    // "template", then the style words appended to "style".
    void writeAttributes(CmArray& list) const override;
    bool isValid() const override;
    // The view form, then the template as a C-text record (FStreamer::writeStr8; a count
    // of 0 for no template, which reading passes over) and style.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;

    uint32 style = 0;
    FString templateName;

private:
    bool readTemplate(FStreamer& stream);
};

} // namespace Quillmark
