/*
 * Decides on opening the page whether a daily gift is due, shows the streak, and pays silver coins
 * when the gift is taken. TheMenuOpened runs CheckDay, which advances the saved counter, and keeps
 * the picture set in DayPack; TakeGift later sizes the reward from that set and the counter as
 * already advanced. The Show routine then fades the popup in and out through Alpha and returns to
 * the menu page. DayGiftRotate is separate and spins an object.
 */
#include "game/menu/appearance/shop/DayGift.h"

#include "base/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/SaveController.h"
#include "game/core/Virtual.h"
#include "game/menu/MenuSwitcher.h"

namespace vantrel {

const std::vector<RecordMember<DayGiftClass>>& DayGiftClass::Members() {
    static const std::vector<RecordMember<DayGiftClass>> members = {
        Member("IMG", &DayGiftClass::IMG),
        Member("Geted", &DayGiftClass::Geted),
        Member("CurrentGift", &DayGiftClass::CurrentGift),
    };
    return members;
}

const std::vector<RecordMember<GiftPack>>& GiftPack::Members() {
    static const std::vector<RecordMember<GiftPack>> members = {Member("Pack", &GiftPack::Pack)};
    return members;
}

void DayGift::Describe(Type<DayGift>& type) {
    type.Base<MenuBaseScript>();
    type.Field("All", &DayGift::All).Required();
    type.Field("Gifts", &DayGift::Gifts);
    type.Field("GiftSprites", &DayGift::GiftSprites);
    type.Field("GetedGift", &DayGift::GetedGift);
    type.Field("GetGiftAlpha", &DayGift::GetGiftAlpha);
    type.Field("CoinsGeted", &DayGift::CoinsGeted);
    type.Field("Alpha", &DayGift::Alpha);
    type.Field("DoNewDay", &DayGift::DoNewDay);
    type.Field("MenuController", &DayGift::MenuController);
    type.State("DayPack", &DayGift::DayPack);
    type.Action("TakeGift", &DayGift::TakeGift);
}

DateTime DayGift::Now() {
    return Virtual::GetNistTime();
}

// The streak goes on when more than one and less than two days have passed. With two sets and a
// counter of 2, a last gift 30 hours ago gives 1.25 days, so slot is 2 and the counter becomes 3;
// after 50 hours the streak restarts, slot is 0 and the counter becomes 1. A reset implies a due
// gift, so a false result leaves the profile as it was.
bool DayGift::CheckDay(SaveData& data, DateTime now, int32_t setCount, int32_t& dayPack, int32_t& slot) {
    // A zero or negative span, as after a clock set back, counts as a reset below.
    const double days = now.SecondsSince(data.LastGiftTime()) / 86400.0;
    const bool reset = days <= 0 || days >= 2 || data.GiftDay >= 5 * setCount - 1;
    // Cleared on every check, so that a second opening of the page on the same day gives nothing.
    const bool due = reset || days > 1;
    dayPack = data.GiftDay / 5;
    if (reset) data.GiftDay = 0;
    slot = data.GiftDay - 5 * dayPack;
    if (!due) return false;
    data.GiftDay = data.GiftDay == 4 ? 0 : static_cast<uint8_t>(data.GiftDay + 1);
    data.SetLastGiftTime(now);
    return true;
}

void DayGift::RewardRange(int32_t dayPack, int32_t giftDay, int32_t& lo, int32_t& hi) {
    // For set 0 and an advanced counter of 2 the bounds are 50 and 150; for set 1 they are 100 and
    // 200.
    lo = (dayPack + 1) * giftDay * 25;
    hi = dayPack * 50 + 150;
}

void DayGift::ShowSlots(int32_t slot) {
    for (std::size_t i = 0; i < Gifts.size(); ++i) {
        DayGiftClass& g = Gifts[i];
        const bool taken = static_cast<int32_t>(i) < slot;
        if (g.Geted) g.Geted->Owner().SetActive(taken);
        // For slot 2, entries 0 and 1 get the taken mark, the today marks from 2 on are hidden,
        // and the one at 2 is shown again after the loop.
        if (!taken && g.CurrentGift) g.CurrentGift->Owner().SetActive(false);
    }
    if (slot >= 0 && slot < static_cast<int32_t>(Gifts.size()) &&
        Gifts[static_cast<std::size_t>(slot)].CurrentGift)
        Gifts[static_cast<std::size_t>(slot)].CurrentGift->Owner().SetActive(true);
}

void DayGift::TheMenuOpened() {
    DoNewDay = false;
    SaveController* save = Virtual::v ? Virtual::v->Save.Get() : nullptr;
    if (!save) save = SaveController::instance.Get();
    DateNaw = Now();
    int32_t slot = 0;
    // A default-constructed time skips the check, so no gift is offered and the profile stays
    // unchanged.
    if (save && DateNaw != DateTime()) {
        const int32_t sets = static_cast<int32_t>(GiftSprites.size());
        DoNewDay = CheckDay(save->Data, DateNaw, sets, DayPack, slot);
        if (DayPack >= 0 && DayPack < sets) {
            const GiftPack& pack = GiftSprites[static_cast<std::size_t>(DayPack)];
            for (std::size_t i = 0; i < Gifts.size() && i < pack.Pack.size(); ++i)
                if (Gifts[i].IMG) Gifts[i].IMG->SetTexture(Texture::Load(pack.Pack[i]));
        }
    }
    if (DoNewDay) {
        if (All) All->SetActive(true);
        ShowSlots(slot);
        // DoNewDay is set only inside the branch that tested save, so the pointer is not null
        // here. The advanced counter is stored now, before the gift is taken.
        save->SaveAll();
        return;
    }
    if (All) All->SetActive(false);
    if (MenuController) MenuController->OpenPage("Menu");
}

void DayGift::TakeGift() {
    SaveController* save = SaveController::instance.Get();
    if (!save || !All || !All->ActiveSelf()) return;  // one press takes one gift
    int32_t lo = 0, hi = 0;
    RewardRange(DayPack, save->Data.GiftDay, lo, hi);
    const int32_t amount = Random::Range(lo, hi);
    save->Data.Profile.SetSilverCoins(save->Data.Profile.SilverCoins() + static_cast<float>(amount));
    if (CoinsGeted) CoinsGeted->SetText(std::to_string(amount));
    // Hiding the panel is what makes the guard at the top reject a second press.
    All->SetActive(false);
    save->SaveAll();
    StartRoutine(&DayGift::Show);
}

void DayGift::OnDisable() {
    // Leaving the page stops the popup's fade where it is; it must not be found half shown, covering
    // the page, when the page opens again.
    if (!GetedGift || !GetedGift->ActiveSelf()) return;
    // Show continues from the current Alpha, so a value left from a stopped fade would start the
    // next popup partly visible.
    Alpha = 0;
    SetAlpha(0);
    GetedGift->SetActive(false);
}

void DayGift::SetAlpha(float alpha) {
    const Color c{1, 1, 1, alpha};
    for (auto& image : GetGiftAlpha)
        if (image) image->SetColor(c);
    if (CoinsGeted) CoinsGeted->SetColor(c);
}

Routine DayGift::Show() {
    if (GetedGift) GetedGift->SetActive(true);
    // Alpha moves by the frame time, so each fade lasts about one second whatever the frame rate.
    while (Alpha < 1) {
        Alpha += Time::DeltaTime();
        SetAlpha(Alpha);
        co_await NextFrame();
    }
    co_await Seconds(2);
    while (Alpha > 0) {
        Alpha -= Time::DeltaTime();
        SetAlpha(Alpha);
        co_await NextFrame();
    }
    if (GetedGift) GetedGift->SetActive(false);
    if (MenuController) MenuController->OpenPage("Menu");
}

void DayGiftRotate::Describe(Type<DayGiftRotate>& type) {
    type.Field("MyImage", &DayGiftRotate::MyImage);
    type.Field("Rotation", &DayGiftRotate::Rotation);
}

void DayGiftRotate::OnUpdate() {
    if (!MyImage || !MyImage->Enabled()) return;
    // The angle is summed here and not read back from the transform, so the object's rotation is
    // replaced by this sum from the first update on.
    DeltaRotation = DeltaRotation + Rotation * Time::DeltaTime();
    GetTransform().SetLocalRotation(Quaternion::Euler(DeltaRotation));
}

}  // namespace vantrel
