#pragma once

#include "base/core/object/OPtr.h"
#include "base/xml/parser/FXmlTagParser.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/description/UISkinPlace.h"

#include <string>
#include <vector>

namespace Quillmark {

class FFileSystem;
class UICommentElement;
class UIElement;

// Reads one skin description text into a UIDescription: the handler of the tag parser that
// decides for each start tag its element kind, whether it may stand where it stands
// (UISkinPlace), where the element is filed, whether its content is read, and which
// variant content is dropped while reading. A tag in the wrong place ends the parse with
// kWrongTag ("Unexpected Tag!"); unknown tags, tags without element class and elements that
// miss what they need are dropped with their content, without error.
//
// parse takes as its context the skin holder that evaluates variant conditions (through
// the condition test it installs, UIElement::setConditionTest), or null: then every
// variant's content is read.
class UIDescriptionReader : public FXmlTagParser {
public:
    // Bits of the section mask.
    enum Section : uint32 {
        kHeaderSection = 0x01,
        kResourcesSection = 0x02,
        kSchemeSection = 0x04,
        kTemplatesSection = 0x08,
        kScriptsSection = 0x10,
        kDefinitionsSection = 0x20,
        kAllSections = 0xFF,
    };

    // Over stream; source (may be null) becomes the description's resource source, through
    // which translation files are opened.
    UIDescriptionReader(FStream* stream, FFileSystem* source);
    // Over length bytes of text, which the caller keeps alive while parsing.
    UIDescriptionReader(const char8* text, int32 length);
    ~UIDescriptionReader() override;

    // Which sections are read; the others are passed over. kAllSections at first.
    void setSectionMask(uint32 mask) { m_sectionMask = mask; }
    uint32 getSectionMask() const { return m_sectionMask; }

    // Hands the description over: the caller owns it, the reader forgets it (null once
    // taken). With prepare, the templates are resolved first.
    [[nodiscard]] UIDescription* takeDescription(bool prepare);

    // A new element of the tag's kind that has read attributes, or null for a tag outside
    // the element table or without element class. The caller owns it.
    [[nodiscard]] static UIElement* createElement(const char8* tag, const XmlTagAttributes& attributes);

    bool startTag(const char8* name, const XmlTagAttributes& attributes, bool isEmpty, void* context) override;
    void text(const char8* text, int32 length, void* context) override;
    // With SkinOptions::kKeepComments, each comment of the text becomes a comment element
    // of the current element, else of the resources or scheme section it stands in, else
    // of the root; the pieces of one comment join in one element.
    void comment(const char8* text, void* context, bool last) override;

private:
    // createElement for a kind already looked up (-1 for none).
    [[nodiscard]] static UIElement* createElementOfKind(int32 kind, const XmlTagAttributes& attributes);
    // Files element, which is of kind, at the current place; false, with the element
    // destroyed, when the place does not take its kind. filed is set when the element went
    // into the tree.
    bool file(UIElement* element, int32 kind, bool& filed);
    // Reads the content of the tag just started at place with container, then restores
    // them. The header's translation files are loaded once the header has been read, the
    // default scheme takes the skin's scheme once a scheme section has been read.
    bool readContent(UISkinPlace::Place place, UIElement* container, void* context);
    // The children filed into a sorted list are appended while a content is read and take
    // their sorted places when it ends (UIElement::mergeSortedChildren), before anything
    // looks them up: the same order as inserting each, without moving the list per child.
    // Each child's name key is taken as it is filed, while the child is in the cache.
    void noteSortedFiling(UIElement* target, UIElement* child);
    void mergeSortedChildren();
    bool readVariant(const XmlTagAttributes& attributes, bool isEmpty, void* context);
    bool isRead(UISkinPlace::Place place) const;

    OPtr<UIDescription> m_description;
    uint32 m_sectionMask = kAllSections;
    UISkinPlace::Place m_place = UISkinPlace::kDocument;
    // The element that takes the children of the tags read; null at section level.
    UIElement* m_container = nullptr;
    // The text run of a script, normalised and added to the script when the run ends.
    std::string m_scriptText;
    // The sorted lists that took children since the last merge, with the first one taken and
    // the name keys of those taken.
    struct PendingSort {
        UIElement* target;
        int32 first;
        std::vector<UIElement::NameKey> keys;
    };
    std::vector<PendingSort> m_pendingSorts;
    // The comment element whose further pieces are still to come.
    UICommentElement* m_comment = nullptr;
};

} // namespace Quillmark
