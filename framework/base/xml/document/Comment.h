#pragma once

#include "base/xml/document/Node.h"

namespace Quillmark {

// A comment; its text is the node's name.
class Comment : public Node {
    QM_CLASS(Comment, Node)
public:
    explicit Comment(const String& text)
        : Node(text)
    {
    }

    const String& getText() const { return m_name; }

    // "<!--", the text as UTF-8 and "-->", nothing escaped.
    bool write(IByteStream& stream) const override;
};

} // namespace Quillmark
