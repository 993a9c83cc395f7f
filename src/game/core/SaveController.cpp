#include "game/core/SaveData.h"

namespace vantrel {

SaveData* SaveData::Live() {
    return nullptr;
}

}  // namespace vantrel
