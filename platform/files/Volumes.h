#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The mounted volumes of this machine, read from the kernel's mount table.
namespace platform {

struct MountEntry {
    std::string mountPoint;
    std::string fileSystem;
    // The mounted device ("/dev/sdb1") or remote source ("server:/share").
    std::string source;
};

// Volume kinds, bits of a kind mask.
enum VolumeKind : std::uint32_t {
    kVolumeUnknown = 0,
    kVolumeFixed = 2,
    kVolumeRemovable = 4,
    kVolumeOptical = 8,
    kVolumeMemory = 16,
    kVolumeNetwork = 32,
};

// The entries of a mountinfo text in its order; lines that do not parse are left out.
// Octal escapes (\040) in mount points are decoded.
std::vector<MountEntry> parseMountInfo(const std::string& text);

// The files the volume functions read; tests point them at fixtures. Defaults:
// /proc/self/mountinfo, /sys/block and /dev/disk/by-label.
void setVolumeSources(const std::string& mountTable, const std::string& blockFolder,
    const std::string& labelFolder);
const std::string& mountTablePath();

std::vector<MountEntry> readMountTable();
// Optical for iso9660 and udf, network for nfs and cifs, memory for tmpfs and ramfs,
// removable when the block device says so, fixed for any other device; unknown for the
// kernel's own file systems.
VolumeKind volumeKind(const MountEntry& entry);
// The file-system label of the entry's device; empty when it has none.
std::string volumeLabel(const MountEntry& entry);
// The device number (major and minor in one, as makedev forms it) of the whole disk that
// holds the entry's device; false for entries on no block device.
bool diskDeviceNumber(const MountEntry& entry, std::uint64_t& number);
// The entry whose mount point holds path (the longest that does); false when none.
bool mountOf(const std::string& path, MountEntry& entry);
// The file system's id as statvfs reports it; 0 when it cannot be read.
std::uint32_t volumeSerial(const std::string& path);

struct MountChanges {
    std::vector<MountEntry> added;
    std::vector<MountEntry> removed;
};
// The mount points in now that were not in before, and the other way round.
MountChanges diffMounts(const std::vector<MountEntry>& before, const std::vector<MountEntry>& now);

// Watches the mount table on the calling thread's event loop while it lives, and calls
// onChange with what was mounted and unmounted since the last look.
class MountWatch {
public:
    explicit MountWatch(std::function<void(const MountChanges&)> onChange);
    ~MountWatch();
    MountWatch(const MountWatch&) = delete;
    MountWatch& operator=(const MountWatch&) = delete;

    // Reads the table again and reports a difference (the event loop calls it).
    void check();

private:
    std::function<void(const MountChanges&)> m_onChange;
    std::vector<MountEntry> m_mounts;
    int m_fd = -1;
    int m_source = 0;
};

// Starts program (looked up in PATH) with exactly these arguments, no shell between; the
// child is reaped in the background. False when it could not be started.
bool spawnDetached(const std::string& program, const std::vector<std::string>& arguments);

// The user's web browser: the first program that "$BROWSER" lists (its entries are
// separated by ":"); empty when the variable is not set, and the desktop's opener serves.
std::string browserProgram();

} // namespace platform
