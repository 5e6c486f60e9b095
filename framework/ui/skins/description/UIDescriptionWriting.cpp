/*
 * Writes a skin description out as XML, to a stream or to a file. saveToFile opens the stream and
 * hands it to write, which puts out the declaration, the root's start tag with its attributes, the
 * root's children in order and the end tag. A failed step stops the writing steps after it, and
 * the result tells whether all of them succeeded.
 */
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UProgressContext.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/streams/FStream.h"
#include "base/xml/writer/FXmlWriter.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/structure/UITemplatesElement.h"
#include "ui/skins/model/UIElementKinds.h"

namespace Quillmark {

namespace {

constexpr char8 kSkinDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// The templates section stands for its templates: the reader files them at the same place.
bool writeTopLevel(FXmlWriter& writer, const UIElement& element)
{
    // Only the section's children are written, so each template ends up directly under the root
    // tag and the section's own tag is left out.
    if (element.getKind() != UITemplatesElement::kKind)
        return UIElement::writeElement(writer, element);
    for (int32 i = 0; i < element.countChildren(); ++i) {
        if (!UIElement::writeElement(writer, *element.getChild(i)))
            return false;
    }
    return true;
}

} // namespace

bool UIDescription::write(FStream& stream, UProgressContext* progress) const
{
    OPtr<FXmlWriter> writer
        = adoptRef(new FXmlWriter(&stream, FXmlWriter::kEscapeAttributes | FXmlWriter::kSkipEmptyAttributes));
    const UIRootElement& root = *getRoot();
    const char8* tag = UIElementKinds::tagOf(UIRootElement::kKind);
    CmArray attributes(0, 10);
    attributes.setOwnership(CmContainer::kOwned);
    root.writeAttributes(attributes);
    if (progress) {
        progress->begin();
        progress->setMinimum(0);
        progress->setMaximum(root.countChildren());
        progress->setPosition(0);
    }
    bool written = writer->writeLine(kSkinDeclaration, 0) && writer->startElement(tag, attributes, false);
    for (int32 i = 0; written && i < root.countChildren(); ++i) {
        written = writeTopLevel(*writer, *root.getChild(i));
        if (progress)
            progress->setPosition(i + 1);
    }
    // endElement answers a result code, hence the comparison. After an earlier failure the end tag
    // is left out.
    written = written && writer->endElement(tag) == kResultOk;
    // Reached after a failure too, so the begin above is matched by an end.
    if (progress)
        progress->end();
    return written;
}

bool UIDescription::saveToFile(FPath& path, UProgressContext* progress) const
{
    FNFileSystem& fileSystem = FNFileSystem::instance();
    FStream* stream = fileSystem.createStream(&path, FFileSystem::kWrite, nullptr);
    if (!stream)
        return false;
    bool written = write(*stream, progress);
    // Flushed before the validity check, so that an error met while flushing still turns the
    // result false.
    stream->flush();
    written = written && stream->isValid();
    // closeStream stands first: the other way round, a failed write would skip it and leave the
    // stream open.
    return fileSystem.closeStream(stream) && written;
}

} // namespace Quillmark
