#pragma once

#include "base/objects/containers/CmArray.h"
#include "ui/tree/manipulators/GManipulator.h"

namespace Quillmark {

class URubberBand;

// Drags edges of one object (or of all selected objects together) as rubber bands, with
// snapping, a horizontal limit and auto-scroll; finishing sends the viewer the "Edit"
// action "Size" with the old and the new rectangle. While the keys of the "Size Objects"
// actions are held, "Common Position" puts every sized edge at one position (and the
// common limit applies) and "Disable Snapping" stops snapping. It does not capture the
// mouse. The new rectangle is not flipped or limited; only the point's x is limited.
class GSizeManipulator : public GManipulator {
    QM_CLASS(GSizeManipulator, GManipulator)
public:
    // Edges.
    static constexpr int32 kLeft = 0x1;
    static constexpr int32 kTop = 0x2;
    static constexpr int32 kRight = 0x4;
    static constexpr int32 kBottom = 0x8;
    static constexpr int32 kSizeSelection = 0x10;
    static constexpr int32 kAlternative = 0x20;
    static constexpr int32 kNoSnapping = 0x40;
    static constexpr int32 kSnappedRect = 0x80;
    static constexpr int32 kEscapeCancels = 0x100;
    // The distance from the point that auto-scroll keeps visible.
    static constexpr int32 kScrollBox = 10;

    GSizeManipulator() = default;
    // Adds a cross-hair hook when the viewer shows the cross-hair.
    GSizeManipulator(GViewer* viewer, const UPoint& start, int32 edges, const URect& objectRect, const URect& limit,
        CmObject* object);
    GSizeManipulator(const GSizeManipulator& other) = default;
    GSizeManipulator& operator=(const GSizeManipulator&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GSizeManipulator(*this); }

    bool track() override;
    // Nothing is sent for an unchanged size.
    bool finish() override;
    bool isSnappingEnabled() override;
    virtual void getNewRect(URect& rect) { rect = m_newRect; }
    virtual void getOldRect(URect& rect) { rect = m_oldRect; }

    // Not owned.
    void addAdditionalObject(CmObject* object) { m_additional.add(object); }
    // The "Common Position" combination of "Size Objects" is held, alone.
    static bool isCommonPosition();
    void setCommonLimitRect(const URect& rect) { m_commonLimit = rect; }
    bool isSizingLimitEnabled() const { return m_sizingLimitEnabled; }
    void setSizingLimit(double seconds);
    int32 getDeltaX();
    int32 getDeltaY();
    int32 getEdges() const { return m_edges; }

protected:
    // A new rubber band of the drag, owned by the caller.
    virtual URubberBand* createBand(const URect& rect, uint16 mode);

private:
    uint16 bandMode() const;
    bool sizesHorizontal() const { return (m_edges & (kLeft | kRight)) != 0; }
    bool sizesVertical() const { return (m_edges & (kTop | kBottom)) != 0; }
    void makeBands(CmArray& bands, const URect& old);
    void moveEdges(const UPoint& point);
    void trackBands(CmArray& bands, const UPoint& point, bool common);

    int32 m_edges = 0;
    UPoint m_offset;
    UPoint m_anchor;
    URect m_oldRect;
    URect m_newRect;
    URect m_limit;
    URect m_commonLimit;
    double m_limitPosition = 0;
    bool m_sizingLimitEnabled = false;
    CmObject* m_object = nullptr;
    CmArray m_additional { 0, 10 };
    bool m_cancelled = false;
};

} // namespace Quillmark
