#include "game/core/RegisterTypes.h"

#include "game/core/AccountProcess.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/ItemKinds.h"
#include "game/core/LocalGameProcess.h"
#include "game/core/SaveController.h"
#include "game/core/ServiceSettings.h"
#include "game/core/ThreadHelper.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"

namespace vantrel::core {

void RegisterTypes(TypeRegistry& types) {
    DescribeItemKinds();
    types.Add<CustomBehaviour>();
    types.Add<Translator>();
    types.Add<ThreadHelper>();
    types.Add<TaskOnFrame>();
    types.Add<ServiceSettings>();
    types.Add<Virtual>();
    types.Add<AccountProcess>();
    types.Add<LocalGameProcess>();
    types.Add<SaveController>();
}

}  // namespace vantrel::core
