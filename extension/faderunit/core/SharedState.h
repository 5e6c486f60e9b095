#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"
#include "base/core/string/String.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace Quillmark {
class FUnknown;
class IHostServiceDirectory;
}

namespace JLU {

class TextPictureCache;

// The cap slider's scroll store: of the linked units here, of an unlinked unit in its
// StripMap.
struct SliderStore {
    double start { -1.0 };
    double last { -1.0 };
    double current { -1.0 };
    double velocity { 0.0 };
    Quillmark::int32 gesture { 0 }; // 0 nothing pending, 3 a flick is coasting
};

// State of the (up to three) fader units taken together. One per process, made by its
// first accessor. Per-unit entries are indexed by unit index 0-2; an index outside that
// range touches none of them. Main thread only.
struct SharedState {
    static constexpr Quillmark::int32 kUnitCount = 3;
    static constexpr Quillmark::int32 kPaneSections = 11;
    static constexpr Quillmark::int32 kEditStates = 3;

    // The process's record, made on first use.
    static SharedState& instance();
    // Clears and frees the process's record.
    static void destroyInstance();

    SharedState();
    ~SharedState();
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    // The value texts that every unit's channel displays drew in their parameter views, kept
    // for the next drawing of the same text on any strip; made on first use.
    TextPictureCache& valueTexts();

    static bool isUnitIndex(Quillmark::int32 unitIndex) { return unitIndex >= 0 && unitIndex < kUnitCount; }
    bool isLinked(Quillmark::int32 unitIndex) const { return isUnitIndex(unitIndex) && linked[unitIndex]; }
    // Whether the bank of the unit counts as full, for its scrolling: the unit's own strips
    // flag while it stands alone or the setup neither aligns the channels nor scrolls freely,
    // and with free scrolling alone while more channels are shown (shownChannels, asked only
    // then) than the linked units' strips hold; else whether every linked unit's strips are
    // full. False for an index outside 0-2.
    bool bankFull(Quillmark::IHostServiceDirectory* hostContext, Quillmark::int32 unitIndex,
        const std::function<Quillmark::int32()>& shownChannels) const;

    std::array<Quillmark::uint8, kUnitCount> linked {};
    SliderStore slider;
    std::array<Quillmark::uint8, kUnitCount> atBankStart {};
    std::array<Quillmark::uint8, kUnitCount> atBankEnd {};
    std::array<std::array<Quillmark::uint32, kEditStates>, kPaneSections> rememberedSlot {};
    Quillmark::String agentText;
    std::array<Quillmark::uint8, kUnitCount> present {};
    Quillmark::IPtr<Quillmark::FUnknown> firstObject;
    std::array<Quillmark::IPtr<Quillmark::FUnknown>, kUnitCount> unitFirstObjects;
    Quillmark::IPtr<Quillmark::FUnknown> lastObject;
    std::array<Quillmark::IPtr<Quillmark::FUnknown>, kUnitCount> unitLastObjects;
    std::vector<Quillmark::uint32> idList1;
    std::vector<Quillmark::uint32> idList2;
    std::array<Quillmark::uint8, kUnitCount> stripsFull {};

private:
    std::unique_ptr<TextPictureCache> m_valueTexts;
};

} // namespace JLU
