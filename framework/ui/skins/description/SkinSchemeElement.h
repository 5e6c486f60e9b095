#pragma once

#include "base/core/string/String.h"
#include "ui/views/scheme/ISchemeElement.h"

#include <memory>
#include <vector>

namespace Quillmark {

class UIElement;

// A skin element as a colour scheme reads and writes it: the scheme section of a
// description and its color, size and font children. Borrows the element; the faces of the
// children are made on first use and live as long as this one.
class SkinSchemeElement : public ISchemeElement {
public:
    explicit SkinSchemeElement(UIElement& element);
    SkinSchemeElement(const SkinSchemeElement&) = delete;
    SkinSchemeElement& operator=(const SkinSchemeElement&) = delete;
    virtual ~SkinSchemeElement();

    int32 getKind() override;
    const char8* getName() override;
    int32 countChildren() override;
    ISchemeElement* getChild(int32 index) override;
    const UColor& getColorValue() override;
    const char8* getGroupKeywords() override;
    int32 getSizeValue() override;
    bool readFont(UFont& font) override;
    int32 removeChildrenOfKind(int32 kind) override;
    void addColorElement(const char8* name, const UColor& color) override;
    void addSizeElement(const char8* name, int32 value) override;
    void addFontElement(const char8* name, const UFont& font) override;

private:
    void add(UIElement* child, const char8* name);

    UIElement& m_element;
    std::vector<std::unique_ptr<SkinSchemeElement>> m_children;
    String m_groupKeywords;
};

} // namespace Quillmark
