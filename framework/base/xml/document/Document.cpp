/*
 * Reads a tree through a one-use DocumentBuilder and writes it back behind a byte-order mark and
 * declaration.
 */
#include "base/xml/document/Document.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/CodePage.h"
#include "base/xml/document/DocumentBuilder.h"

namespace Quillmark {

namespace {

constexpr char8 kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

} // namespace

Document::Document(Element* root)
    : m_root(root)
{
}

bool Document::load(IByteStream& stream)
{
    // Dropped before parsing, so a failed load cannot leave the previous tree behind.
    m_root = nullptr;
    OPtr<DocumentBuilder> builder = adoptRef(new DocumentBuilder);
    m_root = builder->build(stream);
    return m_root != nullptr;
}

bool Document::write(IByteStream& stream, bool indent)
{
    if (!m_root)
        return false;
    if (!writeBytes(stream, kUtf8Mark, sizeof kUtf8Mark) || !writeBytes(stream, kDeclaration))
        return false;
    // This changes the tree itself, which stays re-indented after the write.
    if (indent)
        m_root->indent(0);
    return m_root->write(stream);
}

} // namespace Quillmark
