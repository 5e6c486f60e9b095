/*
 * Icon lookup has two halves: mimeIconNames turns a file name into icon names, and findThemeIcon
 * turns one icon name into the path of a PNG. Both search the folders that dataFolders lists, in
 * its order. Parsed theme indexes and the MIME database stay in function-local statics, so later
 * changes to those files go unseen, while the PNG files themselves are looked up on each call. The
 * cache of indexes is filled without a lock, so the lookups have to stay on one thread.
 */
#include "platform/files/IconTheme.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace platform {

namespace {

// Files of the database and the themes are small; anything longer is not one of them.
constexpr std::streamsize kMaxDataFile = 4 * 1024 * 1024;

std::vector<std::string> dataFolders()
{
    // The order is the precedence: the user's own folder comes before the system's. A variable
    // that is set but empty counts as unset, and empty parts of the list are dropped, since one
    // would turn into a path from the root such as "/icons".
    std::vector<std::string> folders;
    const char* home = std::getenv("XDG_DATA_HOME");
    const char* user = std::getenv("HOME");
    if (home && *home)
        folders.emplace_back(home);
    else if (user && *user)
        folders.push_back(std::string(user) + "/.local/share");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::stringstream list(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
    for (std::string folder; std::getline(list, folder, ':');) {
        if (!folder.empty())
            folders.push_back(folder);
    }
    return folders;
}

bool isRegularFile(const std::string& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The lines of a text file, or none when it is missing or too long.
std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    std::streamsize total = 0;
    for (std::string line; std::getline(file, line);) {
        // The added one stands for the line break that getline took off. A file over the limit
        // gives no lines at all rather than its first part.
        total += std::streamsize(line.size()) + 1;
        if (total > kMaxDataFile)
            return {};
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

struct ThemeFolder {
    std::string name;
    int size = 0;
};

// The fixed-size folders of a theme's index, from its "Directories" list and the "Size" of
// each folder's section.
std::vector<ThemeFolder> themeFolders(const std::string& indexPath)
{
    std::vector<ThemeFolder> folders;
    ThemeFolder* section = nullptr;
    for (const std::string& line : readLines(indexPath)) {
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            // A section without a "Size" line, such as the general "[Icon Theme]" one, stays at 0
            // and is dropped at the end.
            folders.push_back({ line.substr(1, line.size() - 2), 0 });
            // The push may move the vector's storage, so the pointer is taken anew after each one.
            section = &folders.back();
        } else if (section && line.rfind("Size=", 0) == 0) {
            section->size = std::atoi(line.c_str() + 5);
        }
    }
    std::erase_if(folders, [](const ThemeFolder& folder) { return folder.size <= 0; });
    return folders;
}

std::string findInTheme(const std::string& themePath, const std::string& name, int size)
{
    // A theme without an index is kept as an empty list, so it is not read again either.
    static std::map<std::string, std::vector<ThemeFolder>> indexes;
    auto found = indexes.find(themePath);
    if (found == indexes.end())
        found = indexes.emplace(themePath, themeFolders(themePath + "/index.theme")).first;
    std::vector<ThemeFolder> folders = found->second;
    // The sort works on a copy, so the kept index stays in file order. Being stable, it leaves
    // equally distant folders in that order: for size 24, folders of 16 and 32 are both 8 away,
    // and the one listed first is tried first.
    std::stable_sort(folders.begin(), folders.end(), [size](const ThemeFolder& a, const ThemeFolder& b) {
        return std::abs(a.size - size) < std::abs(b.size - size);
    });
    for (const ThemeFolder& folder : folders) {
        std::string path = themePath + "/" + folder.name + "/" + name + ".png";
        if (isRegularFile(path))
            return path;
    }
    return {};
}

struct SuffixGlob {
    std::string suffix;
    std::string type;
    int weight = 0;
};

// The database's globs of the form "*.suffix" (lines "weight:type:glob[:flags]"), the
// first data folder's first, and its generic icons by type; read once.
struct MimeDatabase {
    std::vector<SuffixGlob> globs;
    std::map<std::string, std::string> genericIcons;

    MimeDatabase()
    {
        for (const std::string& folder : dataFolders()) {
            for (const std::string& line : readLines(folder + "/mime/globs2"))
                addGlob(line);
            for (const std::string& line : readLines(folder + "/mime/generic-icons")) {
                const size_t colon = line.find(':');
                if (colon != std::string::npos && line[0] != '#')
                    genericIcons.emplace(line.substr(0, colon), line.substr(colon + 1));
            }
        }
    }

    // In "50:text/plain:*.txt" the colons stand at 2 and 13, the suffix becomes ".txt", and atoi
    // reads the weight 50 up to the first colon. Without a third colon the length is too large and
    // substr stops at the end of the line. Globs with further wildcards are left out, because
    // typeOf compares plain endings only.
    void addGlob(const std::string& line)
    {
        const size_t first = line.find(':');
        const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (line.empty() || line[0] == '#' || second == std::string::npos)
            return;
        const size_t third = line.find(':', second + 1);
        const std::string glob = lowered(line.substr(second + 1, third - second - 1));
        if (glob.size() < 3 || glob.compare(0, 2, "*.") != 0 || glob.find_first_of("*?[", 1) != std::string::npos)
            return;
        globs.push_back({ glob.substr(1), line.substr(first + 1, second - first - 1), std::atoi(line.c_str()) });
    }

    // The type of the highest weight among the globs that end the name (compared without
    // case), the longest suffix winning a tie; empty when none does.
    std::string typeOf(const std::string& fileName) const
    {
        const std::string name = lowered(fileName);
        const SuffixGlob* best = nullptr;
        for (const SuffixGlob& glob : globs) {
            const std::string& suffix = glob.suffix;
            // The name must be longer than the suffix, so a file called just ".txt" gets no type
            // from it.
            if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            // At equal weight ".tar.gz" beats ".gz" for "a.tar.gz". A glob of the same weight and
            // length does not replace the best one, so the earlier data folder's stays.
            if (!best || glob.weight > best->weight || (glob.weight == best->weight && suffix.size() > best->suffix.size()))
                best = &glob;
        }
        return best ? best->type : std::string();
    }
};

const MimeDatabase& mimeDatabase()
{
    static const MimeDatabase database;
    return database;
}

} // namespace

std::string findThemeIcon(const std::string& name, int size)
{
    if (name.empty() || name.find('/') != std::string::npos)
        return {};
    const std::vector<std::string> folders = dataFolders();
    // The theme is the outer loop: an "Adwaita" icon of whatever size, in whichever data folder,
    // comes before a "hicolor" one of the exact size.
    for (const char* theme : { "Adwaita", "hicolor" }) {
        for (const std::string& folder : folders) {
            std::string path = findInTheme(folder + "/icons/" + theme, name, size);
            if (!path.empty())
                return path;
        }
    }
    return {};
}

std::vector<std::string> mimeIconNames(const std::string& fileName)
{
    const MimeDatabase& database = mimeDatabase();
    const std::string type = database.typeOf(fileName);
    const size_t slash = type.find('/');
    // A name that no glob matches has an empty type, which ends here.
    if (slash == std::string::npos)
        return {};
    std::string own = type;
    own[slash] = '-';
    std::vector<std::string> names { own };
    auto generic = database.genericIcons.find(type);
    if (generic != database.genericIcons.end())
        names.push_back(generic->second);
    names.push_back(type.substr(0, slash) + "-x-generic");
    return names;
}

} // namespace platform
