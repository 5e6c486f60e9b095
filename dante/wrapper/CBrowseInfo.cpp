/*
 * Works out a device's kind and texts from one browse node. An advertised model decides the kind;
 * a media advert without one is judged by its router text instead.
 */
#include "dante/wrapper/CBrowseInfo.h"

#include "dante/stack/browse/BrowseNetwork.h"
#include "dante/stack/protocol/Identifiers.h"
#include "dante/stack/support/Error.h"
#include "dante/stack/support/Text.h"

#include <cstring>

namespace Dante::Browsing {
namespace {

bool hasModel(const dante::db_browse_device* node)
{
    static const std::uint8_t kNone[8] = {};
    return std::memcmp(node->media.model, kNone, sizeof kNone) != 0
        || std::memcmp(node->conmon.model, kNone, sizeof kNone) != 0;
}

const std::uint8_t* modelOf(const dante::db_browse_device* node)
{
    static const std::uint8_t kNone[8] = {};
    // The media model wins when both are set. Callers check hasModel first: with both blank this
    // hands back the blank conmon bytes.
    return std::memcmp(node->media.model, kNone, sizeof kNone) != 0 ? node->media.model : node->conmon.model;
}

} // namespace

// A displayed model id containing 7K12 gives kind 3, another model kind 4. With neither a model
// nor the media bit the kind keeps its earlier value, 0 on a new object.
int CBrowseInfo::classify(const dante::db_browse_device* node, unsigned typeBits)
{
    if (!node)
        return dante::AUD_ERR_INVALIDPARAMETER;
    if ((typeBits & (dante::DB_TYPE_MEDIA_DEVICE | dante::DB_TYPE_CONMON_DEVICE)) && hasModel(node)) {
        dante::aud_id model;
        std::memcpy(model.data, modelOf(node), sizeof model.data);
        char text[dante::AUD_ID_DISPLAY_SIZE];
        dante::aud_strlcpy(m_modelId, dante::aud_id_to_display(&model, text), sizeof m_modelId);
        m_kind = std::strstr(m_modelId, kMakersModelCode) ? kKindMakersModel : kKindOther;
    } else if (typeBits & dante::DB_TYPE_MEDIA_DEVICE) {
        dante::aud_strlcpy(m_routerInfo, node->media.routerInfo, sizeof m_routerInfo);
        m_kind = std::strstr(m_routerInfo, kVirtualSoundcardRouter) ? kKindVirtualSoundcard : kKindOther;
    }
    // The default name is the host label the device advertises.
    dante::aud_strlcpy(m_defaultName, node->hostLabel, sizeof m_defaultName);
    // The kind is already stored when an empty host label turns the answer into NODATA.
    return m_defaultName[0] ? dante::AUD_SUCCESS : dante::AUD_ERR_NODATA;
}

} // namespace Dante::Browsing
