#include "model/ModelInfoList.h"

#include "model/JLUModel.h"
#include "model/JMUModel.h"
#include "model/KorvelModel.h"
#include "model/LumbraModel.h"
#include "model/RUX700_A8D8Model.h"
#include "model/TesslyModel.h"
#include "model/Vamo64_DModel.h"

ModelInfoList::ModelInfoList(QObject* parent)
    : QObject(parent)
{
    m_models.push_back(std::make_unique<TesslyModel>());
    m_models.push_back(std::make_unique<LumbraModel>());
    m_models.push_back(std::make_unique<KorvelModel>());
    m_models.push_back(std::make_unique<JLUModel>());
    m_models.push_back(std::make_unique<JMUModel>());
    m_models.push_back(std::make_unique<RUX700_D16Model>());
    m_models.push_back(std::make_unique<RUX700_A16Model>());
    m_models.push_back(std::make_unique<RUX700_A8D8Model>());
    m_models.push_back(std::make_unique<Vamo64_DModel>());
}

ModelInfoList::~ModelInfoList() = default;

const ModelInfo* ModelInfoList::findModel(quint16 modelId) const
{
    for (const auto& model : m_models) {
        if (model->modelId() == modelId)
            return model.get();
    }
    return nullptr;
}
