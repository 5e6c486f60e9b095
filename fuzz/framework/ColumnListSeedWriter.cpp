// Writes the seeds of column_list_stream with the list's own writer:
// fuzz_column_list_seed_writer <corpus folder>.
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/views/lists/UColumnList.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace Quillmark;
namespace fs = std::filesystem;

namespace {

// The list is serialized to memory first, so a failed writeObject returns before the file is
// created or truncated. The context is opened with mode 1 for writing, where the fuzz target reads
// with 0.
void writeSeed(const fs::path& file, UColumnList& list)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext context(stream, 1);
        if (!context.writeObject(&list))
            return;
    }
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(stream->getData()), std::streamsize(stream->getSize()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // The subfolder is created with any missing parents, and an existing one is accepted, so the
    // tool can be run again over the same corpus.
    fs::path folder = fs::path(argv[1]) / "column_list_stream";
    fs::create_directories(folder);

    OPtr<UColumnList> empty = adoptRef(new UColumnList);
    writeSeed(folder / "empty", *empty);

    // The second seed carries state the empty list lacks: option flags, fixed and stretching
    // columns, an extra text, a custom attribute, a hidden column and a sorting column.
    OPtr<UColumnList> list = adoptRef(new UColumnList(UColumnList::kMove | UColumnList::kSize | UColumnList::kSort
        | UColumnList::kHideable));
    list->addColumn(80, String("Name"), 40);
    list->addColumn(50, String("Level"), -1, UColumnList::kAddFixedWidth);
    UColumn* tagged = list->addColumn(120, String("Comment"), 30, UColumnList::kAddStretch, String("free text"));
    tagged->attributes().setInt64("kind", 2);
    list->showColumn(1, false);
    list->setSortingColumn(2);
    writeSeed(folder / "three_columns", *list);
    return 0;
}
