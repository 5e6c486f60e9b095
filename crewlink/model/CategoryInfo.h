#pragma once

// The category of a model (DAW host or device) and how many of it a workgroup may hold.
class CategoryInfo {
public:
    CategoryInfo(int id, int limit)
        : m_id(id)
        , m_limit(limit)
    {
    }
    virtual ~CategoryInfo() = default;

    int id() const { return m_id; }
    int limit() const { return m_limit; }

private:
    int m_id;
    int m_limit;
};

class CategoryInfoDaw final : public CategoryInfo {
public:
    CategoryInfoDaw()
        : CategoryInfo(0, 3)
    {
    }
};

class CategoryInfoDevice final : public CategoryInfo {
public:
    CategoryInfoDevice()
        : CategoryInfo(1, 3)
    {
    }
};
