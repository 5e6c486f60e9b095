#pragma once

#include "ui/graphics/interfaces/IBitmapFilterFactory.h"
#include "base/core/object/FObject.h"

#include <string>
#include <vector>

namespace Quillmark::Graphics {

class IGraphicsFactory;

// The filter factory of a graphics back end: creators registered by name, the standard
// filters from the start. The graphics factory that made it is its context, not counted:
// the graphics factory keeps the filter factory and detaches it when it goes.
class BitmapFilterFactory : public FObject, public IBitmapFilterFactory {
    QM_CLASS(BitmapFilterFactory, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit BitmapFilterFactory(IGraphicsFactory* context);
    BitmapFilterFactory(const BitmapFilterFactory&) = delete;
    BitmapFilterFactory& operator=(const BitmapFilterFactory&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    [[nodiscard]] IBitmapFilter* createFilter(const char8* name) override;
    int32 countFilters() override { return int32(m_creators.size()); }
    const char8* getFilterName(int32 index) override;
    tresult registerFilter(FilterCreator creator, const char8* name) override;
    tresult unregisterFilter(const char8* name) override;

    // Filters made from now on have no graphics factory (and so no output).
    void detachContext() { m_context = nullptr; }

private:
    ~BitmapFilterFactory() override = default;

    struct Registration {
        std::string name;
        FilterCreator creator;
    };
    std::vector<Registration>::iterator find(const char8* name);

    std::vector<Registration> m_creators;
    IGraphicsFactory* m_context;
};

} // namespace Quillmark::Graphics
