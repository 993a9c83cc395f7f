#include "engine/ui/Interface.h"

#include <memory>

#include "engine/render/RenderModule.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/WorldText.h"

namespace vantrel::ui {

void InstallModules() {
    Theme::LoadFromContent();
    Runtime& runtime = Runtime::Get();
    if (!runtime.FindModule<RenderModule>()) runtime.AddModule(std::make_unique<RenderModule>());
    static bool sourceAdded = false;
    if (!sourceAdded) RenderModule::AddEffectSource(&WorldText::AddDrawItems);
    sourceAdded = true;
    if (!runtime.FindModule<UiModule>()) runtime.AddModule(std::make_unique<UiModule>());
}

}  // namespace vantrel::ui
