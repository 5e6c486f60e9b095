#pragma once

#include "headamp/setup/PageController.h"

#include "base/core/object/OPtr.h"

#include <vector>

namespace Quillmark {
class IHostPortList;
class UTimer;
} // namespace Quillmark

namespace PRAM {
class PRAM_DataManager;
}

namespace PRAM_HWSetup {

// The serial page of the head-amp setup window: the serial port menu ("comPort") and, per
// found serial head amp, a row of its id ("id<row>") and the block of eight host inputs
// it feeds ("channel<row>"), 24 rows. While the parameter accessor's search runs the page
// waits on a 200 ms timer (11 s at most) and then shows the ports and the units; a chosen
// port starts the wait anew. A block chosen for a unit is taken from any other unit that
// had it. What the page sets while it fills its rows is never taken as a choice. Main
// thread only.
class Zelk8ViewController final : public PageController {
public:
    static constexpr Quillmark::int32 kRows = 24;
    static constexpr Quillmark::int32 kTickMilliseconds = 200;
    static constexpr Quillmark::int32 kMaxTicks = 55;
    static constexpr Quillmark::int32 kBlockSize = 8;
    static constexpr Quillmark::int32 kPortTag = 0;
    static constexpr Quillmark::int32 channelTag(Quillmark::int32 row) { return 2 * row + 1; }
    static constexpr Quillmark::int32 idTag(Quillmark::int32 row) { return 2 * row + 2; }

    // The store is not held: the window goes before the manager that owns it.
    Zelk8ViewController(Quillmark::IHostServiceDirectory* hostContext, PRAM::PRAM_DataManager* store);

    // The values, "Connecting..." in the port menu, the store's signals and the host's
    // port list watched, the timer started. kResultFalse without a store.
    Quillmark::tresult initialize();
    // The timer stopped and nothing watched any more; before the last release.
    void close();

    bool isWaiting() const;
    // One tick of the wait: with the search done, the ports and rows are filled and the
    // wait ends; after kMaxTicks ticks it ends all the same.
    void tick();
    void fillPortMenu();
    void fillUnitRows();
    // Every row blank and disabled.
    void clearUnitRows();

    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    using PageController::update;

private:
    ~Zelk8ViewController() override;
    void watch(bool add);
    void chooseBlock(Quillmark::int32 row, Quillmark::int32 choice);
    // The number of the host's active audio ports.
    Quillmark::int32 activeAudioPorts() const;
    void blankRow(Quillmark::int32 row) const;

    PRAM::PRAM_DataManager* m_store;
    Quillmark::OPtr<Quillmark::IHostPortList> m_ports;
    Quillmark::OPtr<Quillmark::UTimer> m_timer;
    Quillmark::int32 m_ticks = 0;
    bool m_ready = false;
    bool m_watching = false;
    // Set while the page fills its menus itself.
    bool m_filling = false;
    // Set while a change of the input-assignment signal is the page's own.
    bool m_ownSignal = false;
    // The unit id each row shows; as many as rows filled.
    std::vector<Quillmark::int32> m_rowUnits;
    // The "-----" entry of the rows' menus: the number of whole blocks.
    Quillmark::int32 m_blocks = 0;
};

} // namespace PRAM_HWSetup
