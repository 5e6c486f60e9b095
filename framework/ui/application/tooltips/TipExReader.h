#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/markup/XmlHandler.h"
#include "ui/application/tooltips/UTipExItem.h"

#include <string>

namespace Quillmark {

class CmContainer;

// Reads the items of a "tipex.xml" into a table, in file order: a tip element with an ID
// and its title, brief, link and dynamic children, and link elements with an ID outside a
// tip (link-only items, kept only when their text is not empty). A tip inside a tip stops
// the parser: the file is broken. Other elements are ignored.
class TipExReader : public XmlHandler {
    QM_CLASS(TipExReader, XmlHandler)
public:
    // The text gathered for one element is cut at this many bytes.
    static constexpr size_t kMaxTextBytes = 65536;

    // table takes over the items read; it is not owned.
    explicit TipExReader(CmContainer& table);
    TipExReader(const TipExReader&) = delete;
    TipExReader& operator=(const TipExReader&) = delete;

    void startElement(INewXmlParser* parser, const char8* name, const char8** attributes) override;
    void endElement(INewXmlParser* parser, const char8* name) override;
    void characterData(INewXmlParser* parser, const char8* text, int32 length) override;

    [[nodiscard]] CmObject* clone() const override { return nullptr; }

private:
    // The element whose text is gathered.
    enum class Field { kNone,
        kTitle,
        kBrief,
        kLink };

    void startTip(INewXmlParser* parser, const char8** attributes);
    void startLink(const char8** attributes);
    void endField(Field field);
    // The item goes into the table.
    void addItem();

    CmContainer& m_table;
    IPtr<UTipExItem> m_item;
    std::string m_text;
    Field m_field = Field::kNone;
    // Depth inside a tip without an ID, whose children are dropped.
    int32 m_dropDepth = 0;
};

} // namespace Quillmark
