#pragma once

#include "base/core/object/OPtr.h"
#include "base/xml/parser/FXmlTagParser.h"

namespace Quillmark {

class CmArray;
class FFileSystem;
class FStream;
class UIDescription;
class UIElement;

// Reads one skin description text into a UIDescription: decides for every start tag its
// element kind, whether it may stand there and where it is filed, and drops the content
// of variants whose condition fails. parse takes the UIWizard that decides variants as
// its context (null: every variant holds).
class UIDescriptionReader : public FXmlTagParser {
public:
    enum Section : uint32 {
        kHeaderSection = 1,
        kResourcesSection = 2,
        kSchemeSection = 4,
        kTemplatesSection = 8,
        kScriptsSection = 16,
        kDefinitionsSection = 32,
    };
    static constexpr int32 kUnexpectedTagError = 5;

    // Over stream (a reference is kept); the description's resource source becomes source.
    UIDescriptionReader(FStream* stream, FFileSystem* source);
    // Over length bytes of text that the caller keeps alive while parsing.
    UIDescriptionReader(const char8* text, int32 length);
    ~UIDescriptionReader() override;

    void setSectionMask(uint32 mask) { m_sectionMask = mask; }
    // Hands the description over; with prepare its templates are resolved first.
    [[nodiscard]] UIDescription* takeDescription(bool prepare);
    // A new element of the tag's kind that has read attributes; null for an unknown tag.
    [[nodiscard]] static UIElement* createElement(const char8* tag, CmArray& attributes);

    bool startElement(const char8* name, CmArray& attributes, bool isEmpty, void* context) override;
    bool endElement(const char8* name, void* context) override;
    void text(const char8* text, int32 length, void* context) override;

private:
    bool readContent(UIElement* container, uint32 state, void* context);
    bool skipContent(void* context);

    OPtr<UIDescription> m_result;
    uint32 m_sectionMask = 255;
    uint32 m_state = 0;
    UIElement* m_container = nullptr;
    bool m_skipping = false;
};

} // namespace Quillmark
