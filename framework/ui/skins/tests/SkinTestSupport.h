#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/FString.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/xml/parser/FXmlTagParser.h"
#include "base/xml/writer/FXmlWriter.h"
#include "ui/skins/description/UIDescriptionReader.h"
#include "ui/skins/model/UIElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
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
            : FXmlTagParser(stream, true, AttributeForm::kViews)
        {
        }
        bool startTag(const char8* name, const XmlTagAttributes& attributes, bool, void*) override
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

template<typename Element>
Element& as(UIElement& element)
{
    return static_cast<Element&>(element);
}

// A snippet, what its element must hold, and the attributes its written form must and
// must not contain (" name=" or " name=\"value\"").
struct SnippetCase {
    const char* snippet;
    std::function<void(UIElement&)> check;
    std::vector<std::string> written = {};
    std::vector<std::string> notWritten = {};
};

// The snippet's element holds what the case checks (and, with complete, is complete),
// writes what the case says, and its written form reads back to the same text.
inline void expectSnippetCase(const SnippetCase& c, bool complete = true)
{
    SCOPED_TRACE(c.snippet);
    std::unique_ptr<UIElement> element = elementFromSnippet(c.snippet);
    ASSERT_NE(element, nullptr);
    if (complete) {
        EXPECT_TRUE(element->isValid());
    }
    c.check(*element);
    const std::string written = snippetOf(*element);
    for (const std::string& attribute : c.written)
        EXPECT_NE(written.find(" " + attribute), std::string::npos) << written;
    for (const std::string& attribute : c.notWritten)
        EXPECT_EQ(written.find(" " + attribute), std::string::npos) << written;
    std::unique_ptr<UIElement> again = elementFromSnippet(written);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(snippetOf(*again), written);
}

// A snippet and whether the element it reads is complete.
struct CompletenessCase {
    const char* snippet;
    bool valid;
};

// Each case's snippet reads to an element that is complete exactly when the case says so.
inline void expectCompleteness(const std::vector<CompletenessCase>& cases)
{
    for (const CompletenessCase& c : cases) {
        std::unique_ptr<UIElement> element = elementFromSnippet(c.snippet);
        ASSERT_NE(element, nullptr) << c.snippet;
        EXPECT_EQ(element->isValid(), c.valid) << c.snippet;
    }
}

// Reads bytes as target's binary form.
inline bool readBinaryInto(UIElement& target, const std::string& bytes)
{
    OPtr<FMemoryStream> memory = adoptRef(new FMemoryStream);
    memory->writeRaw(bytes.data(), int64(bytes.size()));
    memory->seek(0, FStreamer::kSeekSet);
    return target.readBinary(*memory);
}

// A fresh element of element's class with bytes read as its binary form; read tells
// whether the read succeeded.
inline std::unique_ptr<UIElement> readBinaryBack(const UIElement& element, const std::string& bytes, bool& read)
{
    std::unique_ptr<UIElement> copy(element.newInstance());
    read = readBinaryInto(*copy, bytes);
    return copy;
}

// Fails when element's binary form cut to any length below upTo (all of it by default)
// still reads.
inline ::testing::AssertionResult refusesTruncation(const UIElement& element, size_t upTo = std::string::npos)
{
    const std::string bytes = binaryOf(element);
    for (size_t length = 0; length < std::min(upTo, bytes.size()); ++length) {
        bool read = false;
        readBinaryBack(element, bytes.substr(0, length), read);
        if (read)
            return ::testing::AssertionFailure() << "reads when cut to " << length << " of " << bytes.size() << " bytes";
    }
    return ::testing::AssertionSuccess();
}

// The element of snippet writes a binary form that reads back whole and refuses every
// truncation except cuts into its last sparedTail bytes; with sameTag the element read
// back also writes the same tag.
inline void expectBinaryForm(const std::string& snippet, bool sameTag, size_t sparedTail = 0)
{
    SCOPED_TRACE(snippet);
    std::unique_ptr<UIElement> element = elementFromSnippet(snippet);
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(binaryRoundTrips(*element));
    const std::string bytes = binaryOf(*element);
    ASSERT_GE(bytes.size(), sparedTail);
    EXPECT_TRUE(refusesTruncation(*element, bytes.size() - sparedTail));
    if (!sameTag)
        return;
    bool read = false;
    std::unique_ptr<UIElement> copy = readBinaryBack(*element, bytes, read);
    EXPECT_TRUE(read);
    EXPECT_EQ(snippetOf(*copy), snippetOf(*element));
}

// The XML text that element writes, attributes escaped; empty when the write fails.
inline std::string xmlOf(const UIElement& element)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        OPtr<FXmlWriter> writer = adoptRef(new FXmlWriter(stream.get(), FXmlWriter::kEscapeAttributes));
        if (!UIElement::writeElement(*writer, element))
            return {};
    }
    return std::string(reinterpret_cast<const char*>(stream->getData()), size_t(stream->getSize()));
}

} // namespace Quillmark::SkinTests
