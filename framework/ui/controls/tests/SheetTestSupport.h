/*
 * Lays out views in a grid on one bitmap: next() hands out cell frames row by row, and draw() puts
 * a view under the root for the time of one drawing.
 */
#pragma once

#include "base/core/object/OPtr.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/views/view/UView.h"

namespace Quillmark::ControlTests {

// Views drawn into cells of an offscreen picture through a root view that holds it.
class Sheet {
public:
    Sheet(int32 columns, int32 rows, int32 cellWidth, int32 cellHeight)
        : bitmap(adoptRef(new UBitmap(Point(columns * cellWidth, rows * cellHeight), 0)))
        , root(adoptRef(new UView(URect(0, 0, columns * cellWidth, rows * cellHeight), nullptr)))
        , m_columns(columns)
        , m_cellWidth(cellWidth)
        , m_cellHeight(cellHeight)
    {
        OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
        root->setDrawDevice(device.get());
    }
    ~Sheet() { root->setDrawDevice(nullptr); }
    // The next cell's frame, 2 pixels in.
    URect next()
    {
        // With 3 columns of 50 x 30 cells, index 4 is column 1, row 1: the frame is 52, 32, 98,
        // 58, which leaves 2 pixels free on all sides.
        int32 x = m_index % m_columns * m_cellWidth + 2, y = m_index / m_columns * m_cellHeight + 2;
        ++m_index;
        return URect(x, y, x + m_cellWidth - 4, y + m_cellHeight - 4);
    }
    void draw(UView* view, uint32 flags = 0)
    {
        // The root gets a reference of its own and removeSubview gives it back, so the caller's
        // count is unchanged after the release below.
        view->addRef();
        root->addSubview(view);
        // The flags stay set on the view after the drawing.
        view->setFlags(flags, true);
        view->draw(URect(0, 0, view->getWidth(), view->getHeight()));
        root->removeSubview(view);
        view->release();
    }
    OPtr<UBitmap> bitmap;
    OPtr<UView> root;

private:
    int32 m_columns;
    int32 m_cellWidth;
    int32 m_cellHeight;
    int32 m_index = 0;
};

} // namespace Quillmark::ControlTests
