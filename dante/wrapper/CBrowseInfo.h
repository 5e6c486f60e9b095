#pragma once

#include <cstddef>
#include <cstdint>

namespace dante {
struct db_browse_device;
} // namespace dante

// What browsing says of one device: the kind it is classified as, its model id and
// default name, copied from its node (nodes move as the browse tree grows, so none is
// kept). Kept by the device object of the Dante interface object.
namespace Dante::Browsing {

// Kinds of a device: not classified, a Dante Virtual Soundcard, the maker's model, other.
// Listeners also see kind 2, a virtual soundcard of this computer.
enum DeviceKind : int {
    kKindUnknown = 0,
    kKindVirtualSoundcard = 1,
    kKindOwnVirtualSoundcard = 2,
    kKindMakersModel = 3,
    kKindOther = 4,
};

inline constexpr const char* kMakersModelCode = "7K12";
inline constexpr const char* kVirtualSoundcardRouter = "Dante Virtual Soundcard";
inline constexpr std::size_t kBrowseTextSize = 65;

class CBrowseInfo {
public:
    // Classifies the device by its node; answers 0, or the error of reading its default
    // name.
    int classify(const dante::db_browse_device* node, unsigned typeBits);

    int kind() const { return m_kind; }
    const char* modelId() const { return m_modelId; }
    const char* defaultName() const { return m_defaultName; }

private:
    int m_kind = kKindUnknown;
    char m_modelId[kBrowseTextSize] = {};
    char m_routerInfo[kBrowseTextSize] = {};
    char m_defaultName[kBrowseTextSize] = {};
};

} // namespace Dante::Browsing
