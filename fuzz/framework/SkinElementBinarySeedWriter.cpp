// Writes the seeds of skin_element_binary with the elements' own writers, one per kind
// that has a binary form: fuzz_skin_element_binary_seed_writer <corpus folder>.
#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKinds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace Quillmark;
namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    fs::path folder = fs::path(argv[1]) / "skin_element_binary";
    fs::create_directories(folder);
    for (int32 kind = 0; kind < UIElementKinds::kCount; ++kind) {
        std::unique_ptr<UIElement> element(UIElement::createElement(kind));
        if (!element)
            continue;
        element->setName(String("seed"));
        OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
        if (!element->writeBinary(*stream))
            continue;
        std::string bytes(1, char(kind));
        bytes.append(reinterpret_cast<const char*>(stream->getData()), size_t(stream->getSize()));
        std::ofstream(folder / UIElementKinds::tagOf(kind), std::ios::binary) << bytes;
    }
    return 0;
}
