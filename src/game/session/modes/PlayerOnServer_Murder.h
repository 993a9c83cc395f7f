#pragma once
#include <string>
#include <vector>

#include "base/Math.h"
#include "game/core/RecordTraits.h"
#include "game/session/PlayerOnServer_Main.h"

namespace vantrel {

class Translator;

/// A disguise name: its key and the shown text.
struct PlayerNamePool {
    std::string Name;
    Ref<Translator> TranslatedName;
    static const std::vector<RecordMember<PlayerNamePool>>& Members();
};

/// A disguise colour: its key and the colour.
struct PlayerColorPool {
    std::string Name;
    Color color{1, 1, 1, 1};
    static const std::vector<RecordMember<PlayerColorPool>>& Members();
};

template <>
struct FieldTraits<PlayerNamePool> : RecordTraits<PlayerNamePool> {};
template <>
struct FieldTraits<PlayerColorPool> : RecordTraits<PlayerColorPool> {};

/// A murder player: every new body wears a name and colour drawn from the pools.
class PlayerOnServer_Murder : public PlayerOnServer_Main {
public:
    static void Describe(Type<PlayerOnServer_Murder>& type);

    std::vector<PlayerNamePool> NamePool;
    std::vector<PlayerColorPool> ColorPool;
    std::string playerGamemodeColor;
    std::string playerGamemodeName;

    std::string PlayerGamemodeColor();
    void SetPlayerGamemodeColor(const std::string& key) { ChangeGamemodeColor(key); }
    /// The record of the colour key; the pool's first for an unknown key. Throws on an empty pool.
    const PlayerColorPool& MyGamemodeColor();
    std::string PlayerGamemodeName();
    void SetPlayerGamemodeName(const std::string& key) { ChangeGamemodePlayername(key); }
    const PlayerNamePool& MyGamemodeName();

    std::string GamemodeName() override;
    const TypeInfo& thisType() const override;
    void DoSpawnPlayer() override;

    void ChangeGamemodeColor(std::string key);
    void ChangeGamemodePlayername(std::string key);
    void syncGamemodeColor(std::string key);
    void syncGamemodePlayername(std::string key);

private:
    int32_t lastColor_ = -1;  // index of the record last resolved
    int32_t lastName_ = -1;
};

}  // namespace vantrel
