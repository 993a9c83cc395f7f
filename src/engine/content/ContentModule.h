#pragma once
#include "engine/scene/Runtime.h"

namespace vantrel {

/// Completes asynchronous resource loads once a frame.
class ContentModule final : public EngineModule {
public:
    void LateWork() override;
};

}  // namespace vantrel
