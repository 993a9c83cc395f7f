#pragma once
// The golf tutorial scene's pages, stepped by its next button; past the last page the player returns
// to the menu with the tutorial's achievement.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/RecordTraits.h"

namespace vantrel {

class SceneObject;
enum class GamePlatform : int32_t;

/// The tutorial's pages for one platform.
struct TutorialPacket {
    static const std::vector<RecordMember<TutorialPacket>>& Members();
    GamePlatform Platform{1};
    std::vector<Ref<SceneObject>> Tutorials;
};

template <>
struct FieldTraits<TutorialPacket> : RecordTraits<TutorialPacket> {};

/// Shows the tutorial's pages one at a time.
class Golf_Tutorial : public Component {
public:
    static void Describe(Type<Golf_Tutorial>& type);

    std::vector<TutorialPacket> AllTutorials;
    /// The packet in use; -1 until chosen.
    int32_t CurrentID = -1;
    int32_t currentPage = -1;

    void OpenNextPage();
    /// The pages of the running platform (packet 0 when none matches); empty without packets.
    std::vector<Ref<SceneObject>>* Pages();

private:
    void OnAwake() override;
};

}  // namespace vantrel
