#include "game/menu/appearance/RegisterTypes.h"

#include "engine/scene/Type.h"
#include "game/menu/appearance/settings/FPS_Draw.h"
#include "game/menu/appearance/shop/MoneySystem_Base.h"

namespace vantrel::appearance {

void RegisterTypes(TypeRegistry& types) {
    types.Add<MoneySystem_Pool_Base>();
    types.Add<MoneySystem_Base>();
    types.Add<FPS_Draw>();
}

}  // namespace vantrel::appearance
