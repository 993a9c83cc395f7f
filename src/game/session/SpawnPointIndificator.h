#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace vantrel {

/// Marks a place on the map where bodies of one team, or of every team, are created.
class SpawnPointIndificator : public Component {
public:
    static void Describe(Type<SpawnPointIndificator>& type);

    bool ForAllPlayers = false;
    /// The team index served when ForAllPlayers is clear.
    int32_t ForTeam = 0;
    /// The point; the own transform when left out.
    Ref<Transform> tr;

    Transform* Point();
};

}  // namespace vantrel
