#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {

class Point;
class UBitmap;

// The cross-fade of a switch between the frame it showed and the frame it shows now: the
// two frames and the picture mixed of them at the current level (0 the old frame, 255 the
// new one). Between fades it holds no bitmaps.
class USwitchBlend : public FObject {
    QM_CLASS(USwitchBlend, FObject)
public:
    static constexpr int32 kFullLevel = 255;

    // Takes the two frames; the composite starts as a copy of from, made at size when
    // there is none. False, changing nothing, without from.
    bool begin(OPtr<UBitmap> from, OPtr<UBitmap> to, const Point& size);
    // Level 255 ends the fade; any other level mixes the composite anew when it changed.
    void setLevel(double level);

    int32 getLevel() const { return m_level; }
    int32 getLastFrame() const { return m_lastFrame; }
    void setLastFrame(int32 frame) { m_lastFrame = frame; }
    // Null between fades.
    UBitmap* getComposite() const { return m_composite.get(); }

private:
    void mix();

    int32 m_level = 0;
    int32 m_lastLevel = -1;
    IPtr<UBitmap> m_from;
    IPtr<UBitmap> m_composite;
    IPtr<UBitmap> m_to;
    int32 m_lastFrame = -1;
};

} // namespace Quillmark
