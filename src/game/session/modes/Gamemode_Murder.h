#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/session/Gamemode_Main.h"

namespace vantrel {

class Transform;

/// Murder: one hidden killer; five clues lie on the map's clue points and are replaced as they are taken.
class Gamemode_Murder : public Gamemode_Main {
public:
    static void Describe(Type<Gamemode_Murder>& type);

    /// One clue of the round: its object, its point, the owner of its view.
    struct ClueContainer {
        Ref<SceneObject> go;
        Ref<Transform> SpawnPoint;
        uint64_t PlayerID = 0;
    };

    static constexpr int CluesPerRound = 5;

    std::vector<std::string> ClueResources;
    std::vector<Ref<Transform>> ClueSpawnPoints;
    std::vector<ClueContainer> RoundClues;

    const TypeInfo& thisType() const override;
    void InvokeOnStartingNewRound() override;
    void GenerateStartRoundAllPlayersTeam() override;

    /// Asks the master to replace a taken clue.
    void RemoveThisClue(uint64_t PlayerID);
    void removeThisClue(uint64_t PlayerID);

    /// The listed clues whose objects exist and are not being removed.
    int32_t LiveClues() const;

protected:
    void StartMe() override;

private:
    void GenerateClues();
    /// A point not in `excluded`: up to four random tries, then the first free one in order, else -1.
    int32_t PickPoint(const std::vector<bool>& excluded) const;
    void PlaceClue(int32_t point, bool randomRotation);
    static bool Gone(const ClueContainer& clue);
};

}  // namespace vantrel
