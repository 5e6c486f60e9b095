/*
 * Moving to the trash is a two-step claim: a new info file reserves a name, then the entry is
 * renamed to that name under "files". trashEntry runs the steps and tries further names while one
 * is taken; the helpers answer errno values, which moveToTrash turns into a SystemError. The info
 * file comes first, so an entry that reaches the trash already has its record, and it is removed
 * again when the rename fails.
 */
#include "platform/files/Trash.h"

#include "platform/files/FileSystem.h"
#include "platform/files/StandardFolders.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Names tried for one entry before the trash counts as full.
constexpr int kMaxNameTries = 10000;

int makeFolders(const std::string& path)
{
    // The search starts at 1 to skip the root's slash: "/a/b" makes "/a", then "/a/b". A part that
    // exists already is fine, so the call can be repeated.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
        if (slash == std::string::npos)
            return 0;
    }
}

std::string absolutePath(const char* path)
{
    if (*path == '/')
        return path;
    char folder[PATH_MAX];
    if (!getcwd(folder, sizeof folder))
        return {};
    return std::string(folder) + "/" + path;
}

// The path with every byte but letters, digits, "-._~" and "/" written as %XX.
std::string percentEncoded(const std::string& path)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    // The bytes are taken as unsigned so that the shift gives a table index from 0 to 15 even
    // above 127: "é" in UTF-8 becomes "%C3%A9", a space "%20".
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            encoded += char(c);
            continue;
        }
        encoded += '%';
        encoded += digits[c >> 4];
        encoded += digits[c & 15];
    }
    return encoded;
}

std::string localTimeNow()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// The name of the try-th candidate: the name itself first, then "stem.2.ext" and on.
std::string candidateName(const std::string& name, int attempt)
{
    if (attempt == 1)
        return name;
    // The number goes before the last extension: "notes.txt" gives "notes.2.txt" on the second
    // try. A leading dot starts no extension, so ".profile" gives ".profile.2".
    size_t dot = name.rfind('.');
    if (dot == 0 || dot == std::string::npos)
        dot = name.size();
    return name.substr(0, dot) + "." + std::to_string(attempt) + name.substr(dot);
}

int writeAll(int file, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t written = write(file, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of no bytes counts as an error, since trying again could loop forever.
        if (written <= 0)
            return written < 0 ? errno : EIO;
        done += size_t(written);
    }
    return 0;
}

// Claims info/name.trashinfo for the entry by creating it; EEXIST when it is taken.
int claimInfo(const std::string& infoPath, const std::string& original)
{
    // O_EXCL makes the look and the creation one step, so two processes cannot claim the same
    // name.
    int file = open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0)
        return errno;
    std::string text = "[Trash Info]\nPath=" + percentEncoded(original) + "\nDeletionDate="
        + localTimeNow() + "\n";
    int error = writeAll(file, text);
    // Closing can report a write that failed late; an earlier error is kept, as it tells the
    // cause.
    if (close(file) != 0 && error == 0)
        error = errno;
    if (error != 0)
        unlink(infoPath.c_str());
    return error;
}

// The work of moveToTrash: 0 or the errno value.
int trashEntry(const char* path)
{
    if (!path || !*path)
        return EINVAL;
    std::string original = absolutePath(path);
    // With a slash at the end, lstat and rename would take a link to a folder for the folder
    // itself. The root stays "/", gets an empty name and is refused below.
    while (original.size() > 1 && original.back() == '/')
        original.pop_back();
    size_t slash = original.rfind('/');
    std::string name = original.substr(slash + 1);
    std::string data = userDataFolder();
    if (original.empty() || name.empty() || name == "." || name == ".." || data.empty())
        return EINVAL;

    std::string trash = data + "/Trash";
    if (int error = makeFolders(trash + "/files"))
        return error;
    if (int error = makeFolders(trash + "/info"))
        return error;
    struct stat entry { };
    struct stat files { };
    // lstat looks at the entry itself, so a link is judged by where it lies and not by where it
    // points.
    if (lstat(original.c_str(), &entry) != 0)
        return errno;
    if (stat((trash + "/files").c_str(), &files) != 0)
        return errno;
    if (entry.st_dev != files.st_dev)
        return EXDEV;

    for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
        std::string candidate = candidateName(name, attempt);
        std::string infoPath = trash + "/info/" + candidate + ".trashinfo";
        int error = claimInfo(infoPath, original);
        if (error == EEXIST)
            continue;
        if (error != 0)
            return error;
        error = renameNoReplace(original.c_str(), (trash + "/files/" + candidate).c_str()).code();
        if (error == 0)
            return 0;
        unlink(infoPath.c_str());
        // The file name can be taken though no info file held it; the next number is tried then.
        if (error != EEXIST)
            return error;
    }
    return ENOSPC;
}

} // namespace

SystemError moveToTrash(const char* path)
{
    return SystemError::fromCode(trashEntry(path));
}

} // namespace platform
