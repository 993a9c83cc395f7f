#pragma once
#include <string>

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

namespace vantrel {

/// What the program starts with; content/app/App.yaml.
class AppSettings final : public Asset {
public:
    static void Describe(Type<AppSettings>& type);
    std::string FirstScene;
    int TargetFrameRate = 60;
};

}  // namespace vantrel
