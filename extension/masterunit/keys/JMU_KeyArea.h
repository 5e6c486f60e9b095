#pragma once

#include "extension/device/controls/KIV_Area.h"

#include "base/core/object/OPtr.h"

#include <vector>

class KIV_Button;

namespace JMU {

// One area of the master unit's keys: the keys by element id, and those whose LEDs a refresh
// sends again, in the order of the refresh. The area's constructor fills it; it does not
// change afterwards. Main thread only.
class JMU_KeyArea : public KIV_Area {
    QM_CLASS(JMU_KeyArea, KIV_Area)
public:
    // Sends the LEDs of the refreshed keys again.
    void refresh();

protected:
    JMU_KeyArea() = default;
    // The key under its element id, unless one is there already (the first stays); refreshed
    // keys join the refresh order in the order they are added.
    void addKey(Quillmark::uint8 elementId, const Quillmark::OPtr<KIV_Button>& key, bool refreshed);
    // The refresh order of the area's table where it is not the order of adding.
    void setRefreshOrder(std::vector<Quillmark::uint8> order) { m_refreshOrder = std::move(order); }

private:
    std::vector<Quillmark::uint8> m_refreshOrder;
};

} // namespace JMU
