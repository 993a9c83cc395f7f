/*
 * Keeps a round's clues on the map's points and lays a new one when one is taken. StartMe collects
 * the points, and at each round start the master destroys the old clues and lays fresh ones.
 * RemoveThisClue sends a call to the master, where removeThisClue drops one entry from RoundClues
 * and places a replacement. That list is filled by the master's work, so LiveClues has something
 * to count only there.
 */
#include "game/session/modes/Gamemode_Murder.h"

#include "base/Log.h"
#include "base/Random.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SaveController.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/modes/ClueController.h"

namespace vantrel {

void Gamemode_Murder::Describe(Type<Gamemode_Murder>& type) {
    type.Base<Gamemode_Main>();
    type.Field("ClueResources", &Gamemode_Murder::ClueResources);
    type.Rpc<&Gamemode_Murder::removeThisClue>("removeThisClue");
}

const TypeInfo& Gamemode_Murder::thisType() const {
    return TypeRegistry::Of<Gamemode_Murder>();
}

void Gamemode_Murder::StartMe() {
    ClueSpawnPoints.clear();
    // The points are looked up once, before the base start runs, so one tagged later goes unused.
    // Clearing first keeps a repeated start from listing a point twice.
    for (SceneObject* point : Runtime::Get().FindWithTag("Clue"))
        ClueSpawnPoints.emplace_back(&point->GetTransform());
    Gamemode_Main::StartMe();
}

void Gamemode_Murder::InvokeOnStartingNewRound() {
    Log::Error("New ROUND");
    // One peer has to lay the clues, or each would add its own five.
    if (IsMaster()) GenerateClues();
    if (SaveController* save = SaveController::instance.Get()) save->SaveAll();
    Gamemode_Main::InvokeOnStartingNewRound();
}

void Gamemode_Murder::GenerateStartRoundAllPlayersTeam() {
    if (SpawnType == GamemodeSpawnType::OnRoundStarts) DestroyAllBodies(false);
    Gamemode_Main::GenerateStartRoundAllPlayersTeam();
}

bool Gamemode_Murder::Gone(const ClueContainer& clue) {
    if (!clue.go) return true;
    // A clue whose removal was requested counts as gone even while its object still exists. An
    // object without a ClueController counts as present.
    const ClueController* item = clue.go->GetComponent<ClueController>();
    return item && item->DestroyRequested;
}

int32_t Gamemode_Murder::LiveClues() const {
    int32_t n = 0;
    for (const ClueContainer& clue : RoundClues)
        if (!Gone(clue)) ++n;
    return n;
}

int32_t Gamemode_Murder::PickPoint(const std::vector<bool>& excluded) const {
    const auto count = static_cast<int32_t>(ClueSpawnPoints.size());
    if (count == 0) return -1;
    // `excluded` needs one entry per spawn point, since the indexes go straight into it. With 10
    // points and 4 excluded, all four tries miss about 3 times in 100 (0.4 to the fourth power);
    // the scan below then still finds the lowest free index.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int32_t i = Random::Range(0, count);
        if (!excluded[static_cast<std::size_t>(i)]) return i;
    }
    for (int32_t i = 0; i < count; ++i)
        if (!excluded[static_cast<std::size_t>(i)]) return i;
    return -1;
}

void Gamemode_Murder::PlaceClue(int32_t point, bool randomRotation) {
    if (ClueResources.empty() || point < 0) return;
    // A point whose transform is gone yields no clue, so a round can hold fewer than
    // CluesPerRound.
    Transform* at = ClueSpawnPoints[static_cast<std::size_t>(point)].Get();
    if (!at) return;
    const std::string& resource =
        ClueResources[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(ClueResources.size())))];
    const Quaternion rotation = randomRotation
                                    ? Quaternion::Euler(Random::Range(0.f, 360.f), Random::Range(0.f, 360.f),
                                                        Random::Range(0.f, 360.f))
                                    : at->Rotation();
    SceneObject* clue = Virtual::Instantiate(resource, at->Position(), rotation);
    if (!clue) return;
    ClueContainer entry;
    entry.go = clue;
    entry.SpawnPoint = at;
    if (VantrelSyncView* view = clue->GetComponent<VantrelSyncView>()) entry.PlayerID = view->PlayerID();
    RoundClues.push_back(entry);
}

void Gamemode_Murder::GenerateClues() {
    Log::Error("New GenerateClues");
    for (ClueContainer& clue : RoundClues)
        if (clue.go) Virtual::Destroy(clue.go.Get());
    RoundClues.clear();
    std::vector<bool> chosen(ClueSpawnPoints.size(), false);
    for (int k = 0; k < CluesPerRound; ++k) {
        const int32_t point = PickPoint(chosen);
        if (point < 0) break;  // fewer points than clues: one clue per point
        chosen[static_cast<std::size_t>(point)] = true;
        PlaceClue(point, true);
    }
}

void Gamemode_Murder::RemoveThisClue(uint64_t PlayerID) {
    if (VView) VView->RPC<&Gamemode_Murder::removeThisClue>(thisType(), RpcTarget::MasterClient, PlayerID);
}

void Gamemode_Murder::removeThisClue(uint64_t PlayerID) {
    // The taker has already asked for its clue's removal; replace that one, so that the clue taken is
    // the clue that goes. Only when none is gone does the oldest listed clue of that owner make room.
    std::size_t index = RoundClues.size();
    // An index equal to the list's size means nothing found yet. Both loops test it, so each stops
    // at its first hit and the owner search is skipped once a gone clue turned up.
    for (std::size_t i = 0; i < RoundClues.size() && index == RoundClues.size(); ++i)
        if (Gone(RoundClues[i])) index = i;
    for (std::size_t i = 0; i < RoundClues.size() && index == RoundClues.size(); ++i)
        if (RoundClues[i].PlayerID == PlayerID) index = i;
    if (index == RoundClues.size()) {
        Log::Error("removeThisClue: no listed clue for {}", PlayerID);
        return;
    }
    // Copied, because the erase below drops the entry while its spawn point is still needed.
    ClueContainer removed = RoundClues[index];
    if (removed.go) Virtual::Destroy(removed.go.Get());
    RoundClues.erase(RoundClues.begin() + static_cast<std::ptrdiff_t>(index));
    std::vector<bool> excluded(ClueSpawnPoints.size(), false);
    auto exclude = [&](const Ref<Transform>& point) {
        for (std::size_t i = 0; i < ClueSpawnPoints.size(); ++i)
            if (ClueSpawnPoints[i].Get() == point.Get()) excluded[i] = true;
    };
    exclude(removed.SpawnPoint);
    for (const ClueContainer& clue : RoundClues)
        if (!Gone(clue)) exclude(clue.SpawnPoint);
    int32_t point = PickPoint(excluded);
    // With five points and five clues, the four left exclude four points and the removed one the
    // fifth. PickPoint then gives -1, and the new clue goes back to the point just freed.
    if (point < 0)
        for (std::size_t i = 0; i < ClueSpawnPoints.size(); ++i)
            if (ClueSpawnPoints[i].Get() == removed.SpawnPoint.Get()) point = static_cast<int32_t>(i);
    PlaceClue(point, false);
}

}  // namespace vantrel
