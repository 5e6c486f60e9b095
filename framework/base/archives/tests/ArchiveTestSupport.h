/*
 * Turns files, folders, streams and open archives into plain strings and maps that a test can
 * compare whole. readAll walks an archive from its root through collect, which opens each file
 * entry and empties its stream with drain. folderFiles gives a disk folder in the same form, paths
 * with slashes as keys and bytes as values, so the two can be set side by side.
 */
#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/CodePage.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/files/FPath.h"
#include "base/archives/resources/FResourceArchive.h"
#include "base/archives/resources/FResourceEntry.h"
#include "base/archives/files/FFileArchiveNode.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace ArchiveTest {

using namespace Quillmark;

// A path's full text, as UTF-16.
inline std::u16string fullText(const FPath& path)
{
    String text;
    path.getFullPath(text);
    return text.wideText();
}

inline std::string fileBytes(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The non-empty files below folder by their relative paths with slashes.
inline std::map<std::string, std::string> folderFiles(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        // Empty files are left out here, while readAll lists them with empty content.
        if (item.is_regular_file() && item.file_size() > 0)
            files[item.path().lexically_relative(folder).generic_string()] = fileBytes(item.path());
    }
    return files;
}

inline std::string utf8(const String& text)
{
    // toMultiByte converts in place, so the caller's text is spared by a copy.
    String copy(text);
    copy.toMultiByte(kCodePageUtf8);
    return copy.narrowText();
}

// Every byte a stream gives from its position on.
inline std::string drain(FStream& stream)
{
    std::string bytes;
    char piece[4096];
    // Zero or a negative result ends the loop, so a failing stream looks like one that ended
    // early.
    for (int64 read; (read = stream.readRaw(piece, sizeof piece)) > 0;)
        bytes.append(piece, size_t(read));
    return bytes;
}

inline void collect(FResourceArchive& archive, FFileArchiveNode& folder, const std::string& prefix,
    std::map<std::string, std::string>& files)
{
    String name;
    FPath path;
    for (CmILink* link = folder.getChildren().head(); link; link = link->nextLink()) {
        // The cast is unchecked: the children of the folder must all be FResourceEntry objects.
        auto* entry = static_cast<FResourceEntry*>(link);
        entry->getName(name);
        // A folder adds only a prefix to the keys, so an empty one leaves no trace in the map.
        if (entry->isFolder()) {
            collect(archive, *entry, prefix + utf8(name) + "/", files);
            continue;
        }
        entry->getPath(path);
        FStream* stream = archive.openStream(&path, FFileSystem::kRead | FFileSystem::kShareRead, nullptr);
        // A marker instead of a skipped entry makes a failed open show up in the comparison.
        files[prefix + utf8(name)] = stream ? drain(*stream) : "<no stream>";
        // The stream goes back to the archive that opened it and is not released here.
        if (stream)
            archive.closeStream(stream);
    }
}

// What every entry of an open archive reads back as, by path with slashes.
inline std::map<std::string, std::string> readAll(FResourceArchive& archive)
{
    std::map<std::string, std::string> files;
    if (archive.getRoot())
        collect(archive, *archive.getRoot(), "", files);
    return files;
}

} // namespace ArchiveTest
