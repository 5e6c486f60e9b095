#pragma once

#include "base/core/object/Types.h"

class OutputLevelSlider;

namespace Quillmark {
class UView;
}

// The Channel page as its tabs reach it: the tab ids, the switch to another tab, the page's
// popups, output level slider and channel chooser, and the context the sends and insert
// tabs hand to the sends panner and plug-in tabs. The page makes each tab with itself as
// this owner, which outlives its tabs; main thread only.
class IChannelTabOwner {
public:
    // Tab ids.
    enum Tab : Quillmark::int32 {
        kMainTab = 0,
        kEqTab = 1,
        kDynamicsTab = 2,
        kSendsTab = 3,
        kCuesTab = 4,
        kPanTab = 5,
        kInsertTab = 6,
        kQuickControlTab = 7,
        kInstrumentTab = 8,
        kSamplerTab = 9,
        kSendsPanTab = 10,
        kSendPluginTab = 11,
        kInsertPluginTab = 12
    };

    // The send of the sends panner, and the send or insert slot of the plug-in tabs.
    struct TabContext {
        Quillmark::int32 sendIndex = 0;
        Quillmark::int32 pluginTab = kInsertPluginTab;
        Quillmark::int32 pluginSlot = 0;
        bool pluginIsMidiInsert = false;
    };

    // Shows the tab of id; false for an id without a tab.
    virtual bool selectTab(Quillmark::int32 id) = 0;
    virtual void closePopups() = 0;
    // Puts a view of a tab's into the page's view tree, above the tabs; the tree then holds
    // the reference the caller gave it.
    virtual void addTabOverlay(Quillmark::UView* view) = 0;
    // The page's output level slider, or null without the host's meter scale.
    virtual OutputLevelSlider* levelSlider() const = 0;
    virtual bool channelChooserOpen() const = 0;
    virtual TabContext& tabContext() = 0;

protected:
    ~IChannelTabOwner() = default;
};
