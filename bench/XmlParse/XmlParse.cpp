// Parsing a generated 10 MiB document through the framework's expat reader, beside expat
// driven directly over the same bytes in the same pieces, each with a handler that counts
// the events. Likewise a 10 MiB document of the attribute tree's XML form, read into a tree
// by the tree's reader, beside raw expat over the same bytes.
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/xml/attributes/AttrXmlReader.h"
#include "base/xml/attributes/AttrXmlWriter.h"
#include "base/objects/markup/FXmlParser2.h"
#include "base/objects/markup/XmlHandler.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <string>

using namespace Quillmark;

namespace {

constexpr size_t kDocumentSize = 10 * 1024 * 1024;

// Channel settings in the shape of a setup file: nested elements, attributes with escaped
// characters, and some text.
const std::string& document()
{
    static const std::string text = [] {
        std::string xml = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Setup>\r\n";
        for (int i = 0; xml.size() < kDocumentSize; ++i) {
            std::string n = std::to_string(i);
            xml += "\t<Channel index=\"" + n + "\" name=\"Input &amp; Bus " + n
                + "\" gain=\"-12.5\" colour=\"#FF8800\">\r\n"
                  "\t\t<Route source=\"Mic &#x24;"
                + n + "\" target=\"Out " + n + "\" mute=\"0\"/>\r\n"
                                               "\t\t<Note>Caf\xC3\xA9 line &lt;"
                + n + "&gt;</Note>\r\n"
                      "\t</Channel>\r\n";
        }
        return xml + "</Setup>\r\n";
    }();
    return text;
}

struct Counts {
    int64 elements = 0;
    int64 textBytes = 0;
};

class CountingHandler : public XmlHandler {
public:
    void startElement(INewXmlParser*, const char8*, const char8**) override { ++counts.elements; }
    void characterData(INewXmlParser*, const char8*, int32 length) override { counts.textBytes += length; }

    Counts counts;
};

void BM_FXmlParser2(benchmark::State& state)
{
    const std::string& xml = document();
    for (auto _ : state) {
        OPtr<CountingHandler> handler = adoptRef(new CountingHandler);
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<char*>(xml.data()), int64(xml.size())));
        OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(handler));
        if (!parser->parse(stream))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(handler->counts);
    }
    state.SetBytesProcessed(int64(state.iterations()) * int64(xml.size()));
}
BENCHMARK(BM_FXmlParser2)->Unit(benchmark::kMillisecond);

void parseWithExpat(benchmark::State& state, const std::string& xml)
{
    for (auto _ : state) {
        Counts counts;
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &counts);
        XML_SetElementHandler(
            parser, [](void* data, const XML_Char*, const XML_Char**) { ++static_cast<Counts*>(data)->elements; },
            [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(
            parser, [](void* data, const XML_Char*, int length) { static_cast<Counts*>(data)->textBytes += length; });
        // The same 32 KiB pieces that the reader feeds.
        for (size_t offset = 0; offset < xml.size(); offset += FXmlParser2::kBufferSize) {
            size_t length = std::min<size_t>(FXmlParser2::kBufferSize, xml.size() - offset);
            bool last = offset + length == xml.size();
            if (XML_Parse(parser, xml.data() + offset, int(length), last) != XML_STATUS_OK) {
                state.SkipWithError("parse failed");
                break;
            }
        }
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(counts);
    }
    state.SetBytesProcessed(int64(state.iterations()) * int64(xml.size()));
}

void BM_RawExpat(benchmark::State& state)
{
    parseWithExpat(state, document());
}
BENCHMARK(BM_RawExpat)->Unit(benchmark::kMillisecond);

// Channel settings as an attribute tree, written once by the tree's writer: a list of
// sub-trees with numbers, texts needing escapes, and a binary block each.
const std::string& treeDocument()
{
    static const std::string text = [] {
        OPtr<FAttributes> tree = adoptRef(new FAttributes);
        tree->setCString("Title", "Setup & channels");
        const uint8 levels[16] = { 0, 1, 2, 3, 4, 5, 6, 7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF };
        OPtr<FMemoryStream> stream;
        for (int i = 0; !stream || stream->getSize() < int64(kDocumentSize); ++i) {
            auto* channel = new FAttributes;
            std::string n = std::to_string(i);
            channel->setInt64("index", i);
            channel->setCString("name", ("Input & Bus " + n).c_str());
            channel->setFloat("gain", -12.5);
            channel->setCString("source", ("Mic $" + n + " <left>").c_str());
            channel->setWideString("note", u"Caf\u00e9 line");
            channel->setBinary("levels", levels, sizeof(levels), true);
            tree->addToSubList("Channel", channel);
            // Written again every 4096 channels until the text reaches its size.
            if (i % 4096 == 4095) {
                stream = adoptRef(new FMemoryStream);
                AttrXmlWriter(*stream).writeTreeDocument("Setup", *tree);
            }
        }
        return std::string(reinterpret_cast<const char*>(stream->getData()), size_t(stream->getSize()));
    }();
    return text;
}

void BM_AttrXmlReader(benchmark::State& state)
{
    const std::string& xml = treeDocument();
    for (auto _ : state) {
        OPtr<FAttributes> tree = adoptRef(new FAttributes);
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<char*>(xml.data()), int64(xml.size())));
        if (!AttrXmlReader(stream).readTreeDocument("Setup", *tree))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(tree->getListCount("Channel"));
    }
    state.SetBytesProcessed(int64(state.iterations()) * int64(xml.size()));
}
BENCHMARK(BM_AttrXmlReader)->Unit(benchmark::kMillisecond);

void BM_RawExpatTree(benchmark::State& state)
{
    parseWithExpat(state, treeDocument());
}
BENCHMARK(BM_RawExpatTree)->Unit(benchmark::kMillisecond);

} // namespace
