/*
 * Looks up each module by type before adding it, so a second call changes nothing and a module
 * already added is kept.
 */
#include "engine/ui/Interface.h"

#include <memory>

#include "engine/render/RenderModule.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiModule.h"

namespace vantrel::ui {

void InstallModules() {
    Runtime& runtime = Runtime::Get();
    if (!runtime.FindModule<RenderModule>()) runtime.AddModule(std::make_unique<RenderModule>());
    if (!runtime.FindModule<UiModule>()) runtime.AddModule(std::make_unique<UiModule>());
}

}  // namespace vantrel::ui
