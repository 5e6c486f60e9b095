// Writes the seed corpora of the framework's fuzz targets with the framework's own
// writers: fuzz_framework_seed_writer <corpus folder>, one sub-folder per target.
#include "base/archives/resources/FResourceArchive.h"
#include "base/core/string/CodePage.h"
#include "base/objects/attributes/AttrBinaryDocument.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/text/CmString.h"
#include "base/objects/time/CmDate.h"
#include "base/objects/urls/FUrl.h"
#include "base/preferences/RegistryStore.h"
#include "base/presets/FPreset.h"
#include "base/presets/FPresetList.h"
#include "base/xml/attributes/AttrXmlDocument.h"
#include "base/xml/writer/FXmlWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Quillmark;
namespace fs = std::filesystem;

namespace {

fs::path g_corpus;

void save(const char* target, const char* name, const std::string& bytes)
{
    fs::create_directories(g_corpus / target);
    std::ofstream(g_corpus / target / name, std::ios::binary) << bytes;
}

std::string contentOf(FMemoryStream& stream)
{
    return std::string(reinterpret_cast<const char*>(stream.getData()), size_t(stream.getSize()));
}

std::string fileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

// A tree with a value of every kind the forms carry.
OPtr<FAttributes> sampleTree()
{
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    tree->setInt64("int", -7);
    tree->setFloat("float", 2.5);
    tree->setCString("text8", "plain");
    tree->setWideString("text16", u"gr\u00fc\u00dfe");
    auto* sub = new FAttributes;
    sub->setInt64("inner", 9);
    tree->setObject("sub", sub, true);
    tree->appendToIntList("ints", 1);
    tree->appendToIntList("ints", 1LL << 40);
    tree->appendToFloatList("floats", -0.25);
    tree->appendToStringList("texts", u"one", true);
    auto* item = new FAttributes;
    item->setCString("k", "v");
    tree->addToSubList("trees", item);
    const uint8 bytes[] = { 0, 1, 2, 0xFF };
    tree->setBinary("bin", bytes, sizeof bytes, true);
    tree->setObject("string", new CmString("object"), true);
    return tree;
}

std::string objectStream(const std::vector<CmObject*>& objects)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext context(stream, 1);
        for (CmObject* object : objects)
            context.writeObject(object, true);
    }
    return contentOf(*stream);
}

void writeResourceArchives()
{
    fs::path source = fs::temp_directory_path() / "qm-fuzz-seeds";
    fs::remove_all(source);
    fs::create_directories(source / "img");
    std::ofstream(source / "readme.txt") << "a resource archive";
    std::ofstream(source / "img" / "zeros.bin") << std::string(4096, '\0');
    String folderText;
    folderText.assignUtf8(source.c_str());
    FNPath folder(folderText.wideText(), FPath::kFolder);
    struct Archive {
        const char* name;
        int32 flags;
    };
    for (Archive archive : { Archive { "plain", FResourceArchive::kRecursive },
             Archive { "compressed", FResourceArchive::kRecursive | FResourceArchive::kCompress } }) {
        fs::path out = fs::temp_directory_path() / "qm-fuzz-seed.qrf";
        String outText;
        outText.assignUtf8(out.c_str());
        FNPath file(outText.wideText(), FPath::kFile);
        OPtr<FResourceArchive> writer = adoptRef(new FResourceArchive(&file));
        if (writer->addFolder(&folder, archive.flags, nullptr, nullptr, nullptr))
            writer->close();
        save("resource_archive", archive.name, fileBytes(out));
        fs::remove(out);
    }
    fs::remove_all(source);
}

void writeAttributeForms()
{
    OPtr<FAttributes> tree = sampleTree();
    OPtr<FMemoryStream> binary = adoptRef(new FMemoryStream);
    {
        AttrBinaryDocument document(*binary, nullptr);
        document.write(*tree);
    }
    save("attribute_binary", "tree", contentOf(*binary));

    OPtr<FMemoryStream> xml = adoptRef(new FMemoryStream);
    {
        AttrXmlDocument document(xml, true);
        document.writeTreeDocument("Cfg", *tree);
    }
    std::string settings = contentOf(*xml);
    save("attribute_xml", "tree", settings);
    save("expat_reader", "tree", settings);
    save("tag_parser", "tree", std::string(1, '\0') + settings);
    save("tag_parser", "tree-buffered", std::string(1, '\x80') + settings);

    OPtr<FMemoryStream> objects = adoptRef(new FMemoryStream);
    {
        AttrXmlDocument document(objects, true);
        OPtr<CmString> text = adoptRef(new CmString("root text"));
        document.setRootObject("text", text);
        document.setRootTree("tree", tree);
        document.writeObjectDocument("Cfg");
    }
    save("attribute_xml", "objects", contentOf(*objects));
}

void writeObjectStreams()
{
    OPtr<CmArray> array = adoptRef(new CmArray(0, 10));
    array->setOwnership(CmContainer::kOwned);
    array->add(new CmString("one"));
    array->add(new CmString(u"zw\u00f6lf"));
    OPtr<CmLinkedList> list = adoptRef(new CmLinkedList);
    list->add(array);
    OPtr<FAttributes> tree = sampleTree();
    save("object_stream", "containers", objectStream({ array, list, array }));
    save("object_stream", "tree", objectStream({ tree }));

    // The older preset file: the container form of a list of preset lists.
    OPtr<FPresetList> presets = adoptRef(new FPresetList(u"Mixes"));
    presets->addPreset(new CmString("first"), u"First", true, -1);
    auto* settings = new FAttributes;
    settings->setInt64("gain", 3);
    presets->addPreset(settings, u"Settings", true, -1);
    OPtr<CmLinkedList> lists = adoptRef(new CmLinkedList);
    lists->add(presets);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext context(stream, 1);
        lists->writeToStream(context);
    }
    save("binary_presets", "lists", contentOf(*stream));
}

void writeUrls()
{
    const char16* texts[] = {
        u"http://user:secret@server:8080/dir/page.html",
        u"https://example.com/a%20b/%C3%A4.txt",
        u"http://[::1]:8080/x",
        u"file:///home/user/x.txt",
    };
    int32 index = 0;
    for (const char16* text : texts) {
        FUrl url(text);
        String printed;
        url.getUrlText(printed);
        printed.toMultiByte(kCodePageUtf8);
        save("url", std::to_string(index++).c_str(), printed.narrowText());
    }
}

void writeTranslations()
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        OPtr<FXmlWriter> writer = adoptRef(new FXmlWriter(stream, FXmlWriter::kEscapeAttributes));
        writer->writeLine("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0);
        writer->startElement("Translation", 0, nullptr, nullptr, false);
        writer->startElement("LanguageTable", 0, nullptr, nullptr, false);
        const char8* key[] = { "key" };
        const char8* de[] = { "de" };
        writer->startElement("language", 1, key, de, false);
        writer->writeText("Deutsch", true);
        writer->endElement("language");
        writer->endElement("LanguageTable");
        writer->startElement("StringTable", 0, nullptr, nullptr, false);
        const char8* keyName[] = { "Key" };
        const char8* open[] = { "Open" };
        writer->startElement("String", 1, keyName, open, false);
        writer->startElement("de", 0, nullptr, nullptr, false);
        writer->writeText("\xC3\x96"
                          "ffnen",
            true);
        writer->endElement("de");
        writer->endElement("String");
        writer->endElement("StringTable");
        writer->endElement("Translation");
    }
    save("translation_file", "table", contentOf(*stream));
}

void writeRegistry()
{
    RegistryStore store;
    store.createKey(u"Software\\Quillmark\\Empty");
    store.setValue(u"Software\\Quillmark", u"Name", { 1, { 'Q', 0, 0, 0 } });
    store.setValue(u"Software\\Quillmark\\Sub", u"Count", { 4, { 7, 0, 0, 0 } });
    std::vector<uint8> bytes = store.serialize();
    save("registry_store", "store", std::string(bytes.begin(), bytes.end()));
}

void writeOthers()
{
    save("wildcard", "star", std::string("*.txt\0notes.txt", 15));
    save("wildcard", "escaped", std::string("a\\*b?c*\0a*bxc", 13));
    save("http_response", "ok", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\nhello");
    save("http_response", "redirect", "HTTP/1.0 302 Found\r\nLocation: dir/a%20b.html\r\n\r\n");
    save("http_response", "challenge", "HTTP/1.0 401 No\r\nWWW-Authenticate: Basic realm=\"files\"\r\n\r\n");
    save("http_response", "proxy", "HTTP/1.0 407 No\r\nProxy-Authenticate: Basic realm=\"proxy\"\r\n\r\n");
}

// The inputs of faults once found, for fuzz/regressions.
void writeRegressions()
{
    OPtr<CmArray> huge = adoptRef(new CmArray(1, 0x7FFFFFFF));
    huge->setOwnership(CmContainer::kOwned);
    huge->add(new CmString("x"));
    save("object_stream", "huge-array-delta", objectStream({ huge }));
    OPtr<CmLinkedList> lists = adoptRef(new CmLinkedList);
    lists->add(huge);
    OPtr<FMemoryStream> presets = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext context(presets, 1);
        lists->writeToStream(context);
    }
    save("binary_presets", "huge-array-delta", contentOf(*presets));
    OPtr<FAttributes> holder = adoptRef(new FAttributes);
    holder->setObject("array", huge, false);
    OPtr<FMemoryStream> binary = adoptRef(new FMemoryStream);
    {
        AttrBinaryDocument document(*binary, nullptr);
        document.write(*holder);
    }
    save("attribute_binary", "huge-array-delta", contentOf(*binary));
    save("attribute_binary", "count-all-ones", std::string(4, '\xFF'));

    OPtr<CmLinkedList> notOwning = adoptRef(new CmLinkedList);
    OPtr<CmString> item = adoptRef(new CmString("made by reading"));
    notOwning->add(item);
    save("object_stream", "mode-zero-container", objectStream({ notOwning }));

    // Deep enough to overflow the stack under the sanitizers before the parser had a limit.
    std::string nested;
    for (int32 i = 0; i < 5000; ++i)
        nested += "<list name=\"l\" type=\"list\"><item>";
    save("attribute_xml", "nested-lists", "<?xml version=\"1.0\"?>\r\n<Cfg>\r\n" + nested);
    std::string tags;
    for (int32 i = 0; i < 20000; ++i)
        tags += "<b>";
    save("tag_parser", "nested-skipped", std::string(1, '\x80') + "<s>" + tags);

    save("url", "two-ats", "http://a@b@c/");
    save("url", "at-in-fragment", "http://good.com#@evil.com/");
    save("url", "port-beyond-16-bits", "http://a:65616/");

    save("http_response", "empty-location", "HTTP/1.0 302 X\r\nLocation: \r\n\r\n");
    save("http_response", "bare-proxy-challenge", "HTTP/1.0 407 X\r\nProxy-Authenticate:\r\n\r\n");
    save("http_response", "bare-server-challenge", "HTTP/1.0 401 X\r\nWWW-Authenticate:\r\n\r\n");
    save("http_response", "server-challenge", "HTTP/1.0 401 X\r\nWWW-Authenticate: Basic r\r\n\r\n");
    save("http_response", "cut-off-404", "HTTP/1.0 404 Not Found\r\nContent-Length: 3\r\n");
    save("http_response", "long-line-500", "HTTP/1.0 500 X\r\nA: " + std::string(8192, 'a') + "\r\n\r\n");
    save("http_response", "zero-byte-302", std::string("HTTP/1.0 302 X\0\r\n\r\n", 19));
    save("http_response", "no-line-end", "HTTP/1.0 200 OK\r\nA: " + std::string(1 << 16, 'a'));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> [<regressions folder>]\n", argv[0]);
        return 2;
    }
    if (argc == 3) {
        g_corpus = argv[2];
        writeRegressions();
    }
    g_corpus = argv[1];
    writeResourceArchives();
    writeAttributeForms();
    writeObjectStreams();
    writeUrls();
    writeTranslations();
    writeRegistry();
    writeOthers();
    return 0;
}
