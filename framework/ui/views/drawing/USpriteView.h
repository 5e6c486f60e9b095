#pragma once

#include "ui/views/view/UView.h"

namespace Quillmark {

class USprite;

// The view that shows a sprite above everything else in its window. It draws only where
// the sprite's host is visible. The sprite is not referenced: the sprite owns this view and
// forgets it before it goes.
class USpriteView : public UView {
    QM_CLASS(USpriteView, UView)
public:
    USpriteView(const URect& frame, USprite* sprite);
    // A copy draws nothing: it belongs to no sprite.
    USpriteView(const USpriteView& other);
    USpriteView& operator=(const USpriteView&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new USpriteView(*this); }

    // The sprite's drawing, clipped to the host's visible part.
    bool draw(const URect& update) override;

    USprite* getSprite() const { return m_sprite; }
    // The sprite took the view back from its window.
    void forgetSprite() { m_sprite = nullptr; }

private:
    USprite* m_sprite;
};

} // namespace Quillmark
