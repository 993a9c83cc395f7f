#pragma once
// The daily gift: once a day, by network time, a gift of silver coins; consecutive days form a streak
// of up to five slots with rising minimum rewards.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Dates.h"
#include "base/Math.h"
#include "game/core/RecordTraits.h"
#include "game/menu/MenuBaseScript.h"

namespace vantrel {

class SceneObject;
class Panel;
class Label;
class Texture;
class MenuSwitcher;
class SaveController;
class SaveData;

/// One slot of the streak: the day's picture, the taken mark and today's mark.
struct DayGiftClass {
    static const std::vector<RecordMember<DayGiftClass>>& Members();
    Ref<Panel> IMG, Geted, CurrentGift;
};

/// One set of slot pictures (content paths).
struct GiftPack {
    static const std::vector<RecordMember<GiftPack>>& Members();
    std::vector<std::string> Pack;
};

template <>
struct FieldTraits<DayGiftClass> : RecordTraits<DayGiftClass> {};
template <>
struct FieldTraits<GiftPack> : RecordTraits<GiftPack> {};

/// The gift panel; its day check runs when the page that lists it opens.
class DayGift : public MenuBaseScript {
public:
    static void Describe(Type<DayGift>& type);

    Ref<SceneObject> All;
    std::vector<DayGiftClass> Gifts;
    std::vector<GiftPack> GiftSprites;
    int32_t DayPack = 0;
    Ref<SceneObject> GetedGift;
    std::vector<Ref<Panel>> GetGiftAlpha;
    Ref<Label> CoinsGeted;
    float Alpha = 0;
    bool DoNewDay = false;
    DateTime DateNaw;
    Ref<MenuSwitcher> MenuController;

    void TheMenuOpened() override;
    void OnDisable() override;
    void TakeGift();

    /// The day check on a profile at `now`: true when a gift is due, and then the profile's counter and
    /// time are advanced. `dayPack` receives the picture set in use.
    static bool CheckDay(SaveData& data, DateTime now, int32_t setCount, int32_t& dayPack, int32_t& slot);
    /// The reward's bounds, lower inclusive and upper exclusive, for the advanced counter.
    static void RewardRange(int32_t dayPack, int32_t giftDay, int32_t& lo, int32_t& hi);

private:
    Routine Show();
    void SetAlpha(float alpha);
    void ShowSlots(int32_t slot);
    /// Time source; tests may replace it.
    static DateTime Now();
};

/// Turns its object steadily while its image is enabled.
class DayGiftRotate : public Component {
public:
    static void Describe(Type<DayGiftRotate>& type);
    Ref<Panel> MyImage;
    Vector3 Rotation{};
    Vector3 DeltaRotation{};

private:
    void OnUpdate() override;
};

}  // namespace vantrel
