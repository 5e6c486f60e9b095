/*
 * The mount table's text becomes MountEntry values, from which the other calls tell a volume's
 * kind, label and disk number, or the volume a path lies on. The paths of the kernel's and the
 * device links' folders come from one shared Sources value, which setVolumeSources replaces
 * without a lock. MountWatch keeps the last table it read, and when the event loop reports a
 * change it reads the table again and passes on the difference. Two process helpers at the end
 * stand apart from this: one starts a program, the other picks the browser.
 */
#include "platform/files/Volumes.h"

#include "platform/loop/EventLoop.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <filesystem>
#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

struct Sources {
    std::string mountTable = "/proc/self/mountinfo";
    std::string blockFolder = "/sys/block";
    std::string labelFolder = "/dev/disk/by-label";
};

Sources& sources()
{
    static Sources value;
    return value;
}

bool isHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool isOctal(char c)
{
    return c >= '0' && c <= '7';
}

// Decodes the escapes of mountinfo fields (\040) and of label names (\x20).
std::string unescaped(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape takes four characters, the backslash and three more. One that is cut short or
        // malformed is copied as it stands.
        bool room = text[i] == '\\' && i + 3 < text.size();
        if (room && text[i + 1] == 'x' && isHex(text[i + 2]) && isHex(text[i + 3])) {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else if (room && isOctal(text[i + 1]) && isOctal(text[i + 2]) && isOctal(text[i + 3])) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "sdb1" -> "sdb", "nvme0n1p2" -> "nvme0n1", "mmcblk0p1" -> "mmcblk0"; a device that is a
// whole disk itself ("sr0", "loop0") names itself.
std::string diskOf(const std::string& device)
{
    std::string name = std::filesystem::path(device).filename().string();
    std::error_code error;
    // The block folder is asked first, because a digit at the end does not prove a partition:
    // "sr0" is a whole disk.
    if (std::filesystem::exists(sources().blockFolder + "/" + name, error))
        return name;
    size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1])))
        --end;
    // A "p" between two digits separates disk and partition: "nvme0n1p2" loses the "2", then the
    // "p" after "1". In "sdb1" the letter before the digit is "b", so only the digit goes.
    if (end > 1 && end < name.size() && name[end - 1] == 'p'
        && std::isdigit(static_cast<unsigned char>(name[end - 2])))
        return name.substr(0, end - 1);
    return end == 0 ? name : name.substr(0, end);
}

bool isRemovable(const std::string& device)
{
    // The flag belongs to the whole disk, hence diskOf. When it cannot be read the answer is
    // false, and volumeKind calls the volume fixed.
    std::ifstream file(sources().blockFolder + "/" + diskOf(device) + "/removable");
    int value = 0;
    return (file >> value) && value == 1;
}

} // namespace

std::vector<MountEntry> parseMountInfo(const std::string& text)
{
    std::vector<MountEntry> entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        std::string word;
        while (fields >> word)
            words.push_back(word);
        // A varying number of optional fields stands before the "-", so type and source are
        // counted from it. In "36 35 98:0 / /mnt rw - ext4 /dev/sda1 rw" the mount point is word
        // 4, the "-" word 6, the type word 7 and the source word 8. Lines that lack any of these
        // are skipped.
        size_t separator = 0;
        while (separator < words.size() && words[separator] != "-")
            ++separator;
        if (words.size() < 5 || separator + 2 >= words.size() || separator < 6)
            continue;
        // Escapes are decoded only after the split; a decoded space in a mount point would
        // otherwise break it into two words.
        entries.push_back({ unescaped(words[4]), words[separator + 1], unescaped(words[separator + 2]) });
    }
    return entries;
}

void setVolumeSources(const std::string& mountTable, const std::string& blockFolder,
    const std::string& labelFolder)
{
    sources() = { mountTable, blockFolder, labelFolder };
}

const std::string& mountTablePath()
{
    return sources().mountTable;
}

std::vector<MountEntry> readMountTable()
{
    std::ifstream file(sources().mountTable);
    std::stringstream text;
    text << file.rdbuf();
    return parseMountInfo(text.str());
}

VolumeKind volumeKind(const MountEntry& entry)
{
    // The file system's type decides before the source does: a disc image mounted from a loop
    // device counts as optical, and a network share, whose source is no "/dev/" path, is not taken
    // for unknown.
    const std::string& type = entry.fileSystem;
    if (type == "iso9660" || type == "udf")
        return kVolumeOptical;
    if (type == "nfs" || type == "nfs4" || type == "cifs" || type == "smb3")
        return kVolumeNetwork;
    if (type == "tmpfs" || type == "ramfs")
        return kVolumeMemory;
    if (entry.source.rfind("/dev/", 0) != 0)
        return kVolumeUnknown;
    return isRemovable(entry.source) ? kVolumeRemovable : kVolumeFixed;
}

std::string volumeLabel(const MountEntry& entry)
{
    // The label links name their device relatively ("../../sdb1").
    std::error_code error;
    // The source may itself be a link, such as a name under "/dev/mapper", while label links point
    // to the real device, so it is resolved before the names are compared.
    std::string device = std::filesystem::weakly_canonical(entry.source, error).filename().string();
    if (error || device.empty())
        device = std::filesystem::path(entry.source).filename().string();
    // If the label folder cannot be opened, the iterator starts at its end and the label is empty.
    for (const auto& label : std::filesystem::directory_iterator(sources().labelFolder, error)) {
        std::error_code linkError;
        std::filesystem::path target = std::filesystem::read_symlink(label.path(), linkError);
        if (!linkError && target.filename() == device)
            return unescaped(label.path().filename().string());
    }
    return {};
}

bool diskDeviceNumber(const MountEntry& entry, std::uint64_t& number)
{
    if (entry.source.rfind("/dev/", 0) != 0)
        return false;
    // The number is that of the whole disk, not of the partition: for "/dev/sdb1" the file of
    // "sdb" is read, and "8:16" gives major 8 and minor 16. On failure number is left as it was.
    std::ifstream file(sources().blockFolder + "/" + diskOf(entry.source) + "/dev");
    unsigned major = 0;
    unsigned minor = 0;
    char colon = 0;
    if (!(file >> major >> colon >> minor) || colon != ':')
        return false;
    number = makedev(major, minor);
    return true;
}

bool mountOf(const std::string& path, MountEntry& entry)
{
    size_t best = 0;
    bool found = false;
    for (const MountEntry& candidate : readMountTable()) {
        const std::string& point = candidate.mountPoint;
        // The match must end at a part's border: "/mnt/usb" does not hold "/mnt/usb2/a", whose
        // next character is "2". The root is its own case, as its slash is already used up. The
        // comparison is of text only, so path should be absolute and free of links.
        bool inside = path.rfind(point, 0) == 0
            && (point == "/" || path.size() == point.size() || path[point.size()] == '/');
        // The longest mount point wins. On equal length the later entry does, since a later mount
        // on the same point covers the earlier one.
        if (inside && point.size() >= best) {
            best = point.size();
            entry = candidate;
            found = true;
        }
    }
    return found;
}

std::uint32_t volumeSerial(const std::string& path)
{
    struct statvfs info { };
    if (path.empty() || statvfs(path.c_str(), &info) != 0)
        return 0;
    // Only the low 32 bits of the file system's id are kept; 0 also stands for a failed call.
    return static_cast<std::uint32_t>(info.f_fsid);
}

MountChanges diffMounts(const std::vector<MountEntry>& before, const std::vector<MountEntry>& now)
{
    auto contains = [](const std::vector<MountEntry>& list, const MountEntry& entry) {
        for (const MountEntry& other : list) {
            // Mount point and source together identify a mount. Another device on the same point
            // therefore shows up as one removed and one added, while a change of type alone goes
            // unnoticed.
            if (other.mountPoint == entry.mountPoint && other.source == entry.source)
                return true;
        }
        return false;
    };
    MountChanges changes;
    for (const MountEntry& entry : now) {
        if (!contains(before, entry))
            changes.added.push_back(entry);
    }
    for (const MountEntry& entry : before) {
        if (!contains(now, entry))
            changes.removed.push_back(entry);
    }
    return changes;
}

MountWatch::MountWatch(std::function<void(const MountChanges&)> onChange)
    : m_onChange(std::move(onChange))
    , m_mounts(readMountTable())
{
    m_fd = open(mountTablePath().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // The kernel signals a changed mount table as a priority event, not as new data to read. If
    // the table cannot be opened, there is no watch and onChange is not called by the loop.
    if (m_fd >= 0)
        m_source = EventLoop::current().addPriorityWatch(m_fd, [this] { check(); });
}

MountWatch::~MountWatch()
{
    // The watch goes before the descriptor is closed, so the loop never polls a closed or reused
    // number. It is removed from the current loop, which must be the one it was added to.
    if (m_source)
        EventLoop::current().remove(m_source);
    if (m_fd >= 0)
        close(m_fd);
}

void MountWatch::check()
{
    if (m_fd >= 0) {
        // Reading the table to its end acknowledges the change to the kernel.
        lseek(m_fd, 0, SEEK_SET);
        char buffer[4096];
        while (read(m_fd, buffer, sizeof buffer) > 0) { }
    }
    std::vector<MountEntry> now = readMountTable();
    MountChanges changes = diffMounts(m_mounts, now);
    // The new table is stored before the callback runs, so a check made from within it compares
    // with the latest state. Wakeups without a difference in mounts are not passed on.
    m_mounts = std::move(now);
    if (!changes.added.empty() || !changes.removed.empty())
        m_onChange(changes);
}

bool spawnDetached(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    // The pointers refer to the caller's strings, which outlive the spawn call; the list must end
    // with a null pointer.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // A child that has ended stays a zombie until it is waited for, so a thread of its own does
    // that without blocking the caller. The exit status is dropped: true means that the program
    // started, not that it succeeded.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

std::string browserProgram()
{
    const char* browsers = std::getenv("BROWSER");
    if (!browsers)
        return {};
    std::string list(browsers);
    // The variable may list several programs: "first:second" gives "first". Without a colon find
    // answers npos and the whole text is taken.
    return list.substr(0, list.find(':'));
}

} // namespace platform
