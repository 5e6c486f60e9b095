#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"

namespace Quillmark {

// The root of a description's tree (the "skin" tag): it answers the description that owns
// it and keeps its six sections at hand. Each section pointer points at one of its own
// children and owns nothing.
class UIRootElement : public UIElement {
public:
    static constexpr int32 kKind = int32(UIElementKind::Root);

    explicit UIRootElement(UIDescription* owner = nullptr);

    UIDescription* getDescription() const override { return m_owner; }
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    // Each section on first use: the first child of its kind, else a new empty section
    // appended to the root; null only without memory.
    UIElement* getHeader() { return section(m_header, UIElementKind::Header); }
    UIElement* getResources() { return section(m_resources, UIElementKind::Resources); }
    UIElement* getSchemeSection() { return section(m_scheme, UIElementKind::Scheme); }
    UIElement* getTemplates() { return section(m_templates, UIElementKind::Templates); }
    UIElement* getScripts() { return section(m_scripts, UIElementKind::Scripts); }
    UIElement* getDefinitions() { return section(m_definitions, UIElementKind::Definitions); }

private:
    // The reader asks for a section per element it files: the cached one answers inline.
    UIElement* section(UIElement*& cached, UIElementKind kind)
    {
        return cached ? cached : findSection(cached, int32(kind));
    }
    UIElement* findSection(UIElement*& cached, int32 kind);

    UIDescription* m_owner;
    UIElement* m_header = nullptr;
    UIElement* m_resources = nullptr;
    UIElement* m_scheme = nullptr;
    UIElement* m_templates = nullptr;
    UIElement* m_scripts = nullptr;
    UIElement* m_definitions = nullptr;
};

} // namespace Quillmark
