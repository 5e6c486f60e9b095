#pragma once

#include "model/ModelInfo.h"

#include <QObject>

// The table of every model the program knows, built once and only read afterwards.
class ModelInfoList : public QObject {
    Q_OBJECT
public:
    explicit ModelInfoList(QObject* parent = nullptr);
    ~ModelInfoList() override;

    // The model with this id, or null for an unknown model.
    const ModelInfo* findModel(quint16 modelId) const;
    const std::vector<std::unique_ptr<ModelInfo>>& models() const { return m_models; }

private:
    std::vector<std::unique_ptr<ModelInfo>> m_models;
};
