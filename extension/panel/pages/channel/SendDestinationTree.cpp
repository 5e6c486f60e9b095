/*
 * Walks menus depth first with an explicit stack of frames, to prune a tree, to find a tag in it
 * and to turn positions back into menus. A frame's position stays on a group's item while the
 * group's sub-menu is walked and moves on only afterwards, so the stack doubles as the path to the
 * current item. Pruning shifts positions, so a path found before clean may no longer fit after it.
 */
#include "extension/panel/pages/channel/SendDestinationTree.h"

#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuItem.h"

using namespace Quillmark;

namespace SendDestinationTree {

namespace {

constexpr const char16* kSeparatorTitle = u"~-~";

// One menu entered by a walk and the position of the next item to look at.
struct Frame {
    UMenu* menu;
    int32 next;
};

} // namespace

bool isSeparator(UMenuItem& item)
{
    return item.isSeparator() || item.getTitle() == kSeparatorTitle;
}

void clean(UMenu& top)
{
    std::vector<Frame> frames { { &top, 0 } };
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.next >= frame.menu->countItems()) {
            // Read before the pop, which ends the life of the frame reference.
            const bool empty = frame.menu->countItems() == 0;
            frames.pop_back();
            if (frames.empty())
                return;
            // The parent's item of this sub-menu stands at its next position.
            Frame& parent = frames.back();
            // After a removal the position stays as it is, because the following item has moved
            // into it.
            if (empty)
                parent.menu->removeItem(parent.menu->getItem(parent.next));
            else
                ++parent.next;
            continue;
        }
        UMenuItem* item = frame.menu->getItem(frame.next);
        UMenu* sub = item->getSubMenu();
        // The top counts as a frame, so a sub-menu is still entered from frame 32 but cut from
        // frame 33, which stands 32 levels below the top.
        const bool cut = sub && int32(frames.size()) > kMostDepth;
        if (isSeparator(*item) || !item->isEnabled() || cut) {
            frame.menu->removeItem(item);
            continue;
        }
        if (!sub) {
            ++frame.next;
            continue;
        }
        frames.push_back({ sub, 0 });
    }
}

bool findPath(UMenu& top, int32 tag, TArray<int32>& path)
{
    path.removeAll();
    std::vector<Frame> frames { { &top, 0 } };
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.next >= frame.menu->countItems()) {
            frames.pop_back();
            if (!frames.empty())
                ++frames.back().next;
            continue;
        }
        UMenuItem* item = frame.menu->getItem(frame.next);
        UMenu* sub = item->getSubMenu();
        // A group is not matched even when its own tag equals tag.
        if (!isSeparator(*item) && !sub && item->getTag() == tag) {
            // The third item of the top's first group gives 0, 2.
            for (const Frame& entered : frames)
                path.add(entered.next);
            return true;
        }
        if (sub && int32(frames.size()) <= kMostDepth)
            frames.push_back({ sub, 0 });
        else
            ++frame.next;
    }
    return false;
}

// A full path from findPath ends on an item without a sub-menu, so following it gives null; leave
// out its last position to reach the menu that holds the item. An empty path gives top itself.
UMenu* follow(UMenu& top, TArray<int32>& path)
{
    UMenu* menu = &top;
    for (int32 step = 0; step < path.count() && menu; ++step) {
        UMenuItem* item = itemAt(menu, path.at(step));
        menu = item ? item->getSubMenu() : nullptr;
    }
    return menu;
}

UMenuItem* itemAt(UMenu* menu, int32 position)
{
    return menu && position >= 0 && position < menu->countItems() ? menu->getItem(position) : nullptr;
}

std::vector<String> titles(UMenu* menu)
{
    std::vector<String> texts;
    for (int32 i = 0; menu && i < menu->countItems(); ++i)
        texts.push_back(menu->getItem(i)->getTitle());
    return texts;
}

// For an unchanged menu the marks have the order and length of titles, separators included.
std::vector<bool> groupMarks(UMenu* menu)
{
    std::vector<bool> marks;
    for (int32 i = 0; menu && i < menu->countItems(); ++i)
        marks.push_back(menu->getItem(i)->getSubMenu() != nullptr);
    return marks;
}

} // namespace SendDestinationTree
