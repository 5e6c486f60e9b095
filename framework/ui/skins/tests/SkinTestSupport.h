#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/FString.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/xml/parser/FXmlTagParser.h"
#include "ui/skins/description/UIDescriptionReader.h"
#include "ui/skins/model/UIElement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Quillmark::SkinTests {

// The names of the children of a section, in order; none for a missing section.
inline std::vector<std::string> namesIn(UIElement* section)
{
    std::vector<std::string> names;
    for (int32 index = 0; section && index < section->countChildren(); ++index)
        names.emplace_back(section->getChild(index)->getName().narrowText());
    return names;
}

// The element that the first tag of a snippet such as <button name="b"/> makes, its
// attributes read by its kind's reader; null for a tag without element class.
inline std::unique_ptr<UIElement> elementFromSnippet(const std::string& snippet)
{
    struct FirstTag : FXmlTagParser {
        explicit FirstTag(FStream* stream)
            : FXmlTagParser(stream, true)
        {
        }
        bool startElement(const char8* name, CmArray& attributes, bool, void*) override
        {
            element.reset(UIDescriptionReader::createElement(name, attributes));
            m_stopped = true;
            return true;
        }
        std::unique_ptr<UIElement> element;
    };
    OPtr<FStream> stream = adoptRef(new FMemoryStream(const_cast<char*>(snippet.data()), int64(snippet.size())));
    FirstTag parser(stream.get());
    parser.parse(nullptr);
    return std::move(parser.element);
}

// The tag that element writes back: "<tag" and its non-empty attributes, then "/>".
inline std::string snippetOf(const UIElement& element)
{
    String text;
    UIElement::elementToText(element, text);
    return text.narrowText();
}

// The bytes of element's binary form; empty when the write fails.
inline std::string binaryOf(const UIElement& element)
{
    OPtr<FMemoryStream> memory = adoptRef(new FMemoryStream);
    if (!element.writeBinary(*memory))
        return {};
    return std::string(reinterpret_cast<const char*>(memory->getData()), size_t(memory->getSize()));
}

// Writes element's binary form, reads it into a fresh element of the same class and
// writes that again: succeeds when the read takes every byte and both forms are equal.
inline ::testing::AssertionResult binaryRoundTrips(const UIElement& element)
{
    const std::string written = binaryOf(element);
    if (written.empty())
        return ::testing::AssertionFailure() << "the write failed";
    std::unique_ptr<UIElement> copy(element.newInstance());
    OPtr<FMemoryStream> memory = adoptRef(new FMemoryStream);
    memory->writeRaw(written.data(), int64(written.size()));
    memory->seek(0, FStreamer::kSeekSet);
    if (!copy->readBinary(*memory))
        return ::testing::AssertionFailure() << "the read failed";
    if (memory->tell() != int64(written.size()))
        return ::testing::AssertionFailure() << "the read took " << memory->tell() << " of " << written.size() << " bytes";
    if (binaryOf(*copy) != written)
        return ::testing::AssertionFailure() << "the second write differs";
    return ::testing::AssertionSuccess();
}

} // namespace Quillmark::SkinTests
