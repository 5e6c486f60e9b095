#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/templates/TArray.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/valueobjects/UZoomValue.h"

namespace Quillmark {

// Measures one axis of a list-like view: the sizes of its items (rows or columns), where
// an item starts and which item lies under a position, all scaled by the factor of a zoom
// value. Items are numbered from 1 by addItem and removeItem and indexed from 0 elsewhere.
class UScale : public CmObject {
    QM_CLASS(UScale, CmObject)
public:
    // Flag bits.
    static constexpr uint16 kZoomed = 2;
    static constexpr uint16 kZoomChanged = 4;
    static constexpr uint16 kEndsValid = 8;

    struct Item {
        int32 size = 0;
        // The sum of the sizes up to and including this item; -1 until computed.
        int32 end = -1;
        bool operator==(const Item& other) const { return size == other.size; }
    };

    UScale(double zoom = 1.0, double minZoom = 1.0, double maxZoom = 1.0);
    // Shares the zoom value.
    UScale(const UScale& other);
    UScale& operator=(const UScale&) = delete;
    // Leaves the zoom value's report target when it is this scale.
    ~UScale() override;

    [[nodiscard]] CmObject* clone() const override { return new UScale(*this); }

    virtual void setZoom(double z);
    virtual double getZoom() const { return m_zoomValue->getZoom(); }
    // No reference is added.
    virtual UZoomValue* getZoomValue() const { return m_zoomValue; }
    virtual void setZoomRange(double minZoom, double maxZoom);
    virtual double getMaxZoom() const { return m_zoomValue->getMaxZoom(); }
    virtual double getMinZoom() const { return m_zoomValue->getMinZoom(); }
    virtual int32 countItems() const { return m_items.count(); }
    virtual void setDefaultSize(int32 size);
    virtual int32 getDefaultSize() const;
    // The first argument is not used. Answers the new item's number, counted from 1.
    virtual int32 addItem(CmObject* unused, int32 size);
    virtual void removeItem(int32 number);
    virtual void removeAllItems();
    virtual int32 getItemSize(int32 index);
    // Where item index starts; items beyond the list have the default size. Always true.
    virtual bool getItemPosition(int32 index, int32& position);
    // The item under position; false (with the item beyond the list) when it lies past
    // the listed items.
    virtual bool getIndexAt(int32 position, int32& index);
    virtual int32 zoom(int32 value) const;
    virtual int32 zoom(double value) const;
    virtual int32 unzoom(int32 value) const;
    virtual int32 unzoom(double value) const;

    uint16 flags() const { return m_flags; }
    void setFlags(uint16 bits, bool on) { m_flags = on ? (m_flags | bits) : (m_flags & ~bits); }
    // Receives the zoom value's edit brackets; not counted.
    void setListener(CmObject* listener) { m_listener = listener; }
    CmObject* getListener() const { return m_listener; }

    // CmObject.
    void notify(CmObject* changed, int32 message) override;
    void updateDone(int32 message) override;
    int32 handleMessage(FMessage& message) override;
    bool isEqual(const CmObject* other) const override;

private:
    // Tells the dependents when notifying is on.
    void tellDependents();
    void updateEnds();
    bool isZoomed() const { return (m_flags & kZoomed) != 0; }

    TArray<Item> m_items { 10, 10 };
    bool m_notifyOn = false;
    int32 m_defaultSize = 20;
    IPtr<UZoomValue> m_zoomValue;
    CmObject* m_listener = nullptr;
    uint16 m_flags = 0;
};

} // namespace Quillmark
