/*
 * Gives a player a disguise name and colour, each held as a text key into a pool. On a spawn the
 * owner draws both keys and sends them to everyone, and each peer finds the matching record in its
 * own pools when it is asked for. An index remembered beside each key saves the search while it
 * still fits. A key that is read before one has arrived is drawn on the spot.
 */
#include "game/session/modes/PlayerOnServer_Murder.h"

#include <stdexcept>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Translator.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

const std::vector<RecordMember<PlayerNamePool>>& PlayerNamePool::Members() {
    static const std::vector<RecordMember<PlayerNamePool>> members = {
        Member("Name", &PlayerNamePool::Name),
        Member("TranslatedName", &PlayerNamePool::TranslatedName),
    };
    return members;
}

const std::vector<RecordMember<PlayerColorPool>>& PlayerColorPool::Members() {
    static const std::vector<RecordMember<PlayerColorPool>> members = {
        Member("Name", &PlayerColorPool::Name),
        Member("Color", &PlayerColorPool::color),
    };
    return members;
}

void PlayerOnServer_Murder::Describe(Type<PlayerOnServer_Murder>& type) {
    type.Base<PlayerOnServer_Main>();
    type.Field("NamePool", &PlayerOnServer_Murder::NamePool);
    type.Field("ColorPool", &PlayerOnServer_Murder::ColorPool);
    type.State("playerGamemodeColor", &PlayerOnServer_Murder::playerGamemodeColor);
    type.State("playerGamemodeName", &PlayerOnServer_Murder::playerGamemodeName);
    type.Rpc<&PlayerOnServer_Murder::syncGamemodeColor>("syncGamemodeColor");
    type.Rpc<&PlayerOnServer_Murder::syncGamemodePlayername>("syncGamemodePlayername");
}

const TypeInfo& PlayerOnServer_Murder::thisType() const {
    return TypeRegistry::Of<PlayerOnServer_Murder>();
}

namespace {
// The upper bound has to be exclusive, as the result is used as an index: four records give 0 to
// 3.
template <class Pool>
int32_t Draw(const std::vector<Pool>& pool) {
    if (pool.empty()) throw std::runtime_error("empty disguise pool");
    return Random::Range(0, static_cast<int32_t>(pool.size()));
}
// The first record with the key wins, so a repeated Name hides the later ones. The empty check
// comes first because the fallback index 0 must exist.
template <class Pool>
int32_t Resolve(const std::vector<Pool>& pool, const std::string& key) {
    if (pool.empty()) throw std::runtime_error("empty disguise pool");
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (pool[i].Name == key) return static_cast<int32_t>(i);
    return 0;
}
}  // namespace

std::string PlayerOnServer_Murder::PlayerGamemodeColor() {
    // A key drawn here is stored on this peer and not sent, so other peers may show another one
    // until a message sets the key for all.
    if (playerGamemodeColor.empty()) {
        lastColor_ = Draw(ColorPool);
        playerGamemodeColor = ColorPool[static_cast<std::size_t>(lastColor_)].Name;
    }
    return playerGamemodeColor;
}

const PlayerColorPool& PlayerOnServer_Murder::MyGamemodeColor() {
    const std::string key = PlayerGamemodeColor();
    // The remembered index is a hint and is checked against the key: if it is 2 and a message
    // brings the key of record 0, the names differ and Resolve returns 0. An unknown key never
    // matches, so it is searched for at each call. The returned reference points into ColorPool
    // and lasts only while the pool is unchanged.
    if (lastColor_ < 0 || lastColor_ >= static_cast<int32_t>(ColorPool.size()) ||
        ColorPool[static_cast<std::size_t>(lastColor_)].Name != key)
        lastColor_ = Resolve(ColorPool, key);
    return ColorPool[static_cast<std::size_t>(lastColor_)];
}

// Follows the colour's rule: the first read without a key draws one locally, and an empty NamePool
// throws.
std::string PlayerOnServer_Murder::PlayerGamemodeName() {
    if (playerGamemodeName.empty()) {
        lastName_ = Draw(NamePool);
        playerGamemodeName = NamePool[static_cast<std::size_t>(lastName_)].Name;
    }
    return playerGamemodeName;
}

const PlayerNamePool& PlayerOnServer_Murder::MyGamemodeName() {
    const std::string key = PlayerGamemodeName();
    // The range test must come before the access, since the index starts at -1 and the pool may
    // have shrunk.
    if (lastName_ < 0 || lastName_ >= static_cast<int32_t>(NamePool.size()) ||
        NamePool[static_cast<std::size_t>(lastName_)].Name != key)
        lastName_ = Resolve(NamePool, key);
    return NamePool[static_cast<std::size_t>(lastName_)];
}

// The record's key doubles as the shown text where no translation is linked.
std::string PlayerOnServer_Murder::GamemodeName() {
    const PlayerNamePool& record = MyGamemodeName();
    Translator* text = record.TranslatedName.Get();
    return text ? text->LastText() : record.Name;
}

void PlayerOnServer_Murder::DoSpawnPlayer() {
    // Both pools are tested before either draw, so an unfilled pool skips the disguise instead of
    // throwing and stopping the spawn. Peers that don't own the player wait for the owner's keys.
    if (IsMine() && !NamePool.empty() && !ColorPool.empty()) {
        lastName_ = Draw(NamePool);
        ChangeGamemodePlayername(NamePool[static_cast<std::size_t>(lastName_)].Name);
        lastColor_ = Draw(ColorPool);
        ChangeGamemodeColor(ColorPool[static_cast<std::size_t>(lastColor_)].Name);
    }
    // Runs for every peer, disguise or not, and after the sends, so the new keys are on their way
    // before the base spawns the body.
    PlayerOnServer_Main::DoSpawnPlayer();
}

// Does nothing for a non-owner or without a view. The local key is not written here but in
// syncGamemodeColor, when the message is applied.
void PlayerOnServer_Murder::ChangeGamemodeColor(std::string key) {
    if (IsMine() && VView)
        VView->RPC<&PlayerOnServer_Murder::syncGamemodeColor>(thisType(), RpcTarget::AllBuffered,
                                                              std::move(key));
}

void PlayerOnServer_Murder::ChangeGamemodePlayername(std::string key) {
    if (!IsMine() || !VView) return;
    Log::Debug("Change playername {}", Name());
    VView->RPC<&PlayerOnServer_Murder::syncGamemodePlayername>(thisType(), RpcTarget::AllBuffered,
                                                               std::move(key));
}

// The remembered index is left alone; MyGamemodeColor notices the mismatch at the next read.
void PlayerOnServer_Murder::syncGamemodeColor(std::string key) {
    playerGamemodeColor = std::move(key);
}

void PlayerOnServer_Murder::syncGamemodePlayername(std::string key) {
    playerGamemodeName = std::move(key);
}

}  // namespace vantrel
