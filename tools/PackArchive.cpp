// pack_archive [--store] FOLDER ARCHIVE: writes the files below FOLDER into the resource
// archive ARCHIVE, deflating each file that gets smaller (version 3), or storing every file
// with --store (version 1). Empty files and folders are left out.
#include "base/core/object/OPtr.h"
#include "base/archives/resources/FResourceArchive.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"

#include <cstdio>
#include <cstring>

using namespace Quillmark;

namespace {

constexpr const char* kUsage = "usage: pack_archive [--store] FOLDER ARCHIVE\n"
                               "Packs every file below FOLDER into the resource archive ARCHIVE, each deflated\n"
                               "when that makes it smaller, or all stored (version 1) with --store.\n";

int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    int first = 1;
    bool store = false;
    if (argc > 1 && std::strcmp(argv[1], "--store") == 0) {
        store = true;
        first = 2;
    }
    if (argc - first != 2)
        return usage();

    FNPath folder;
    folder.setNativePath(argv[first], FPath::kFolder);
    FNPath file;
    file.setNativePath(argv[first + 1], FPath::kFile);
    if (!FNFileSystem::instance().folderExists(&folder)) {
        std::fprintf(stderr, "pack_archive: no folder %s\n", argv[first]);
        return 1;
    }

    int32 flags = FResourceArchive::kRecursive | FResourceArchive::kSkipEmptyFolders;
    if (!store)
        flags |= FResourceArchive::kCompress;
    OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(&file));
    bool packed = archive->addFolder(&folder, flags, nullptr, nullptr, nullptr)
        && (store || archive->getCompressionEngine());
    archive->close();
    if (packed)
        return 0;
    FNFileSystem::instance().deleteFile(&file);
    std::fprintf(stderr, "pack_archive: cannot pack %s into %s\n", argv[first], argv[first + 1]);
    return 1;
}
