// Parsing a generated 10 MiB document through the framework's expat reader, beside expat
// driven directly over the same bytes in the same pieces, each with a handler that counts
// the events.
#include "base/foundation/FMemoryStream.h"
#include "base/xml/FXmlParser2.h"
#include "base/xml/XmlHandler.h"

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
                  "\t\t<Route source=\"Mic &#x24;" + n + "\" target=\"Out " + n + "\" mute=\"0\"/>\r\n"
                  "\t\t<Note>Caf\xC3\xA9 line &lt;" + n + "&gt;</Note>\r\n"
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
        OPtr<CountingHandler> handler(new CountingHandler);
        OPtr<FMemoryStream> stream(new FMemoryStream(const_cast<char*>(xml.data()), int64(xml.size())));
        OPtr<FXmlParser2> parser(new FXmlParser2(handler));
        if (!parser->parse(stream))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(handler->counts);
    }
    state.SetBytesProcessed(int64(state.iterations()) * int64(xml.size()));
}
BENCHMARK(BM_FXmlParser2)->Unit(benchmark::kMillisecond);

void BM_RawExpat(benchmark::State& state)
{
    const std::string& xml = document();
    for (auto _ : state) {
        Counts counts;
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &counts);
        XML_SetElementHandler(
            parser, [](void* data, const XML_Char*, const XML_Char**) { ++static_cast<Counts*>(data)->elements; },
            [](void*, const XML_Char*) { });
        XML_SetCharacterDataHandler(
            parser, [](void* data, const XML_Char*, int length) { static_cast<Counts*>(data)->textBytes += length; });
        // The same 32 KiB pieces that the reader feeds.
        for (size_t offset = 0; offset <= xml.size(); offset += FXmlParser2::kBufferSize) {
            size_t length = std::min<size_t>(FXmlParser2::kBufferSize, xml.size() - offset);
            if (XML_Parse(parser, xml.data() + offset, int(length), length == 0) != XML_STATUS_OK) {
                state.SkipWithError("parse failed");
                break;
            }
        }
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(counts);
    }
    state.SetBytesProcessed(int64(state.iterations()) * int64(xml.size()));
}
BENCHMARK(BM_RawExpat)->Unit(benchmark::kMillisecond);

} // namespace
