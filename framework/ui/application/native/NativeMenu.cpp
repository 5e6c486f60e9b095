/*
 * Keeps the ordered entries of a native menu and the process-wide choice of the tracker that shows
 * menus. Callers reach the tracker through installed(), which falls back on a headless one while
 * none is installed, so they need no null check. How long a menu column may get rests on the
 * monitors' work areas.
 */
#include "ui/application/native/NativeMenu.h"

#include "ui/application/native/PlatformInfo.h"

#include <algorithm>

namespace Quillmark {
namespace {

// The height of one menu row where no display measures it.
constexpr int32 kHeadlessRowHeight = 20;

// Without a display: popups are dismissed at once, bars are kept on no window.
class HeadlessMenuTracker final : public INativeMenuTracker {
public:
    int32 trackPopup(NativeMenu&, Point, bool) override { return 0; }
    void setWindowBar(void*, NativeMenu*) override { }
    void redrawBar(void*) override { }
    // A height of 1040 gives 52 rows; without a usable monitor the height, and so the result, is
    // 0.
    int32 rowsPerColumn() override { return INativeMenuTracker::menuAreaHeight() / kHeadlessRowHeight; }
};

INativeMenuTracker*& installedTracker()
{
    static INativeMenuTracker* tracker = nullptr;
    return tracker;
}

} // namespace

void NativeMenu::insert(int32 position, const NativeMenuEntry& entry)
{
    QM_ASSERT(position >= 0);
    // Clamped to the valid range: with 3 entries, position 7 inserts at 3.
    size_t at = std::min(static_cast<size_t>(std::max(position, 0)), m_entries.size());
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

NativeMenuEntry* NativeMenu::findById(int32 id)
{
    // Separators are passed over even when their id matches. The pointer leads into the vector, so
    // a later insert or removal can invalidate it.
    auto found = std::find_if(m_entries.begin(), m_entries.end(), [id](const NativeMenuEntry& e) { return !e.separator && e.id == id; });
    return found == m_entries.end() ? nullptr : &*found;
}

bool NativeMenu::removeById(int32 id)
{
    auto found = std::find_if(m_entries.begin(), m_entries.end(), [id](const NativeMenuEntry& e) { return e.id == id; });
    if (found == m_entries.end())
        return false;
    m_entries.erase(found);
    return true;
}

int32 INativeMenuTracker::menuAreaHeight()
{
    IPlatformInfo* info = PlatformInfo::instance();
    int32 smallest = 0;
    for (int32 i = 0; i < info->getMonitorCount(); ++i) {
        Rect area;
        if (!info->getMonitorRect(i, true, area) || area.bottom - area.top <= 100)
            continue;
        // Zero means no height taken yet; 1160, 60 and 1040 give 1040.
        if (smallest == 0 || area.bottom - area.top < smallest)
            smallest = area.bottom - area.top;
    }
    return smallest;
}

INativeMenuTracker& INativeMenuTracker::installed()
{
    static HeadlessMenuTracker headless;
    INativeMenuTracker* tracker = installedTracker();
    return tracker ? *tracker : headless;
}

void INativeMenuTracker::install(INativeMenuTracker* tracker)
{
    // Only the pointer is kept: the tracker must live until it is uninstalled or replaced.
    installedTracker() = tracker;
}

void INativeMenuTracker::uninstall(INativeMenuTracker* tracker)
{
    if (installedTracker() == tracker)
        installedTracker() = nullptr;
}

} // namespace Quillmark
