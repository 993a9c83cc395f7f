/*
 * Shows a case's prizes, takes the payment and runs the roulette that awards one prize. Coin cases
 * are paid in BuyCurrentCase and start at once; a Video case sets VideoRequested and waits until
 * OnUpdate sees a report in one of two atomic flags. Both ways meet in ShowCaseRandoming, which
 * hands the current CaseInfo to CaseOpenController. There the prizes become a shuffled list, Roll
 * moves the strip, picks the winner, awards and saves it, and CloseCase clears up and redraws the
 * showcase. caseActive spans that whole time and blocks a second purchase or roll.
 */
#include "game/menu/appearance/shop/Cases.h"

#include <cmath>

#include "base/Dates.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GoogleMobileAdsController.h"
#include "game/core/ObjectInPool.h"
#include "game/core/SaveController.h"
#include "game/core/SpriteDatabase.h"
#include "game/core/Virtual.h"
#include "game/menu/appearance/MenuWeaponSelectBase.h"
#include "game/menu/appearance/WeaponSwitcher.h"
#include "game/menu/appearance/shop/Shop.h"
#include "platform/phone/Ads.h"
#include "platform/phone/Analytics.h"

namespace vantrel {

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid. A field joins the record only through its own line here, pairing a name with a member
// pointer.
const std::vector<RecordMember<WeaponInCase>>& WeaponInCase::Members() {
    static const std::vector<RecordMember<WeaponInCase>> members = {
        Member("WeaponName", &WeaponInCase::WeaponName),
        Member("SkinName", &WeaponInCase::SkinName),
        Member("ObjectType", &WeaponInCase::ObjectType),
        Member("MoneyType", &WeaponInCase::MoneyType),
        Member("Icon", &WeaponInCase::Icon),
        Member("LocalQuality", &WeaponInCase::LocalQuality),
        Member("MoneyCount", &WeaponInCase::MoneyCount),
        Member("CountInCase", &WeaponInCase::CountInCase),
    };
    return members;
}

const std::vector<RecordMember<CaseInfo>>& CaseInfo::Members() {
    static const std::vector<RecordMember<CaseInfo>> members = {
        Member("Name", &CaseInfo::Name),
        Member("Icon", &CaseInfo::Icon),
        Member("Price", &CaseInfo::Price),
        Member("OpenType", &CaseInfo::OpenType),
        Member("WeaponsInCase", &CaseInfo::WeaponsInCase),
    };
    return members;
}

// Null references are accepted, and SetActive is called only on a real change, so Redraw can state
// the wanted visibility of everything without toggling objects that already have it.
static void Shown(const Ref<SceneObject>& o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

// Gives an empty path when there is no sprite database; the callers turn an empty path into a null
// texture instead of loading it.
static std::string Background(WeaponQualityType quality) {
    SpriteDatabase* sprites = SpriteDatabase::instance.Get();
    return sprites ? sprites->FindBackground(quality).Background : std::string();
}

// Cuts the folders first and the extension second, so a dot in a folder name does no harm:
// "ui.v/Gold50.png" gives "Gold50". A name without a dot is returned whole.
static std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The length test demands at least one character after the prefix: "Gold" alone fails, "Gold5"
// passes, and likewise "Silver" fails where "Silver1" passes. The match is case-sensitive.
bool CaseShowcase::KeepsAspect(const std::string& spriteName) {
    return (spriteName.rfind("Silver", 0) == 0 && spriteName.size() >= 7) ||
           (spriteName.rfind("Gold", 0) == 0 && spriteName.size() >= 5);
}

void CaseHelper::Describe(Type<CaseHelper>& type) {
    type.Field("Icon", &CaseHelper::Icon);
    type.Field("Background", &CaseHelper::Background);
    type.Field("Name", &CaseHelper::Name);
}

// The aspect flag is written on each call, not just for coins, because showcase cells are reused:
// a cell that showed a coin picture may show a weapon next. An empty path clears the texture and
// turns the flag off.
void CaseHelper::SetIcon(const std::string& path) {
    if (!Icon) return;
    Icon->SetTexture(path.empty() ? nullptr : Texture::Load(path));
    Icon->SetPreserveAspect(CaseShowcase::KeepsAspect(BaseName(path)));
}

void CaseShowcaseHelper::Describe(Type<CaseShowcaseHelper>& type) {
    type.Base<CaseHelper>();
    type.Field("All", &CaseShowcaseHelper::All);
    type.Field("CaseShowcase", &CaseShowcaseHelper::CaseShowcase);
    type.State("ID", &CaseShowcaseHelper::ID);
}

// Showcase ------------------------------------------------------------------------------------------

void CaseShowcase::Describe(Type<CaseShowcase>& type) {
    type.Base<MenuBaseScript>();
    type.Field("CaseOpenController", &CaseShowcase::CaseOpenController).Required();
    type.Field("MainCaseIcon", &CaseShowcase::MainCaseIcon);
    type.Field("MainCaseName", &CaseShowcase::MainCaseName);
    type.Field("Weapons", &CaseShowcase::Weapons);
    type.Field("CaseDB", &CaseShowcase::CaseDB);
    type.Field("Parrent", &CaseShowcase::Parrent);
    type.Field("Preset", &CaseShowcase::Preset).Required();
    type.Field("PriceText", &CaseShowcase::PriceText);
    type.Field("BuyButton", &CaseShowcase::BuyButton);
    type.Field("WatchButton", &CaseShowcase::WatchButton);
    type.Field("SilverCoins", &CaseShowcase::SilverCoins);
    type.Field("GoldCoins", &CaseShowcase::GoldCoins);
    type.State("currentCaseID", &CaseShowcase::currentCaseID);
    type.State("VideoRequested", &CaseShowcase::VideoRequested);
    type.Action("ShowCase", &CaseShowcase::ShowCase);
    type.Action("BuyCurrentCase", &CaseShowcase::BuyCurrentCase);
    type.Action("Redraw", &CaseShowcase::Redraw);
}

// Null stands for an index outside CaseDB, which includes an empty CaseDB with the default index
// 0. The pointer refers into the vector, so it must not be kept across a change to CaseDB.
const CaseInfo* CaseShowcase::CurrentCase() const {
    if (currentCaseID < 0 || currentCaseID >= static_cast<int32_t>(CaseDB.size())) return nullptr;
    return &CaseDB[static_cast<std::size_t>(currentCaseID)];
}

void CaseShowcase::OnAwake() {
    if (!GoogleMobileAdsController::AdsAllowed()) return;
    // The flag is static and swapped atomically, so however many showcase pages awake, one
    // listener is added per process. The listener captures nothing and touches only static state,
    // so it does not depend on the page that added it staying alive.
    static std::atomic<bool> registered{false};
    if (!registered.exchange(true))
        phone::Ads::Get().AddListener([](int32_t kind, phone::AdEvent event) {
            if (event == phone::AdEvent::Shown) AddShowed.store(true);
            if (event == phone::AdEvent::Clicked && kind == phone::Interstitial)
                phone::MobileAnalytics().Event(
                    "InterstitialClicked",
                    {{"UTC_Time", DateTime::UtcNow().ToIso8601()}, {"PlayerName", Virtual::GetMyName()}});
        });
    phone::Ads::Get().Cache(phone::Interstitial);
    phone::Ads::Get().Cache(phone::RewardedVideo);
}

// The first case with the name wins. An unknown name leaves currentCaseID as it was, so the redraw
// then shows the previous case again.
void CaseShowcase::ShowCase(const std::string& Name) {
    for (std::size_t i = 0; i < CaseDB.size(); ++i)
        if (CaseDB[i].Name == Name) {
            currentCaseID = static_cast<int32_t>(i);
            break;
        }
    Redraw();
}

// Selectors are asked in order and the first that knows the pair ends the search. On a miss both
// out pointers are reset to null, so a caller cannot pick up something left from an earlier
// lookup.
bool CaseShowcase::FindWeaponSkin(const std::string& WeaponName, const std::string& SkinName,
                                  const MenuWeaponInfo*& weapon, const SkinPack*& skin) const {
    for (const auto& selector : Weapons)
        if (selector && selector->FindSkin(WeaponName, SkinName, weapon, skin)) return true;
    weapon = nullptr;
    skin = nullptr;
    return false;
}

bool CaseShowcase::HasInCase(const std::string& WeaponName, const std::string& SkinName) const {
    return HasInCaseCount(WeaponName, SkinName) > 0;
}

// Counts matching prize entries over all cases, not copies: an entry with CountInCase 5 adds 1,
// and the same skin listed in two cases gives 2.
int CaseShowcase::HasInCaseCount(const std::string& WeaponName, const std::string& SkinName) const {
    int count = 0;
    for (const CaseInfo& c : CaseDB)
        for (const WeaponInCase& w : c.WeaponsInCase)
            if (w.WeaponName == WeaponName && w.SkinName == SkinName) ++count;
    return count;
}

void CaseShowcase::Redraw() {
    const CaseInfo* info = CurrentCase();
    if (!info) return;
    if (MainCaseIcon) MainCaseIcon->SetTexture(info->Icon.empty() ? nullptr : Texture::Load(info->Icon));
    if (MainCaseName) MainCaseName->SetText(info->Name);
    // The pool only grows, and cell i shows prize i. After a case with 8 prizes, one with 5 reuses
    // cells 0 to 4, and the loop further down hides 5 to 7. Without a Preset no cells are made and
    // the rest of the page is still drawn.
    while (Pool.size() < info->WeaponsInCase.size() && Preset) {
        const SceneObject& source = Preset->All ? *Preset->All : Preset->Owner();
        Transform* parent = Parrent ? Parrent.Get() : source.GetTransform().Parent();
        SceneObject& made = Runtime::Get().Instantiate(source, parent);
        made.SetActive(false);
        made.GetTransform().SetLocalPosition({});
        made.GetTransform().SetLocalRotation(Quaternion::Identity());
        made.GetTransform().SetLocalScale({1, 1, 1});
        CaseShowcaseHelper* cell = made.GetComponentInChildren<CaseShowcaseHelper>(true);
        // Leaving the loop is needed here: without a cell the pool would not grow, so the loop
        // condition would stay true and copies would be made without end.
        if (!cell) break;
        // All is pointed at this copy's root, since hiding or showing a cell later goes through
        // All and must affect the whole copy.
        cell->All = &made;
        cell->ID = static_cast<int32_t>(Pool.size());
        cell->CaseShowcase = this;
        Pool.emplace_back(cell);
    }
    if (PriceText) PriceText->SetText(std::to_string(info->Price));
    // Each branch sets all four objects, because the previous case may have been paid another way.
    // This also brings back the button that ShowCaseRandoming hid, once CloseCase calls Redraw.
    switch (info->OpenType) {
        case CaseOpenType::Gold:
            Shown(GoldCoins, true), Shown(BuyButton, true), Shown(SilverCoins, false),
                Shown(WatchButton, false);
            break;
        case CaseOpenType::Silver:
            Shown(SilverCoins, true), Shown(BuyButton, true), Shown(GoldCoins, false),
                Shown(WatchButton, false);
            break;
        case CaseOpenType::Video:
            Shown(WatchButton, true), Shown(GoldCoins, false), Shown(SilverCoins, false),
                Shown(BuyButton, false);
            break;
    }
    SpriteDatabase* sprites = SpriteDatabase::instance.Get();
    for (std::size_t i = 0; i < Pool.size(); ++i) {
        CaseShowcaseHelper* cell = Pool[i].Get();
        if (!cell) continue;
        if (i >= info->WeaponsInCase.size()) {
            Shown(cell->All, false);
            continue;
        }
        const WeaponInCase& prize = info->WeaponsInCase[i];
        std::string icon = prize.Icon, background, text;
        if (prize.ObjectType != ObjectInCaseType::Weapon) {
            background = Background(prize.LocalQuality);
            text = GeneralNumber(prize.MoneyCount);
        } else {
            const MenuWeaponInfo* weapon = nullptr;
            const SkinPack* skin = nullptr;
            // A prize whose skin is unknown is logged and its cell hidden. The cell must be hidden
            // explicitly, as it may still show a prize of the case drawn before.
            if (!FindWeaponSkin(prize.WeaponName, prize.SkinName, weapon, skin)) {
                Log::Error("SKin not FOUND {} {}", prize.WeaponName, prize.SkinName);
                Shown(cell->All, false);
                continue;
            }
            // A picture set on the prize itself wins; the sprite database is only the fallback for
            // an empty path.
            if (icon.empty() && sprites)
                icon = sprites->FindItemSprite(prize.WeaponName, prize.SkinName).Icon;
            background = Background(skin->Quality);
            text = weapon->ShowName + " | " + skin->ShowName;
        }
        Shown(cell->All, true);
        cell->SetIcon(icon);
        if (cell->Background)
            cell->Background->SetTexture(background.empty() ? nullptr : Texture::Load(background));
        if (cell->Name) cell->Name->SetText(text);
    }
}

// The caseActive test comes before any coins are taken, so a press during a roll costs nothing. A
// balance equal to the price is enough: 100 coins for a price of 100 pass the test and leave 0.
// Roll calls SaveAll after Award, so that one call covers the price taken here as well as the
// prize.
void CaseShowcase::BuyCurrentCase() {
    const CaseInfo* info = CurrentCase();
    SaveController* save = SaveController::instance.Get();
    if (!info || !save || (CaseOpenController && CaseOpenController->caseActive)) return;
    ProfileSave& profile = save->Data.Profile;
    const auto price = static_cast<float>(info->Price);
    if (info->OpenType == CaseOpenType::Gold) {
        if (profile.GoldCoins() < price) return;
        profile.SetGoldCoins(profile.GoldCoins() - price);
        ShowCaseRandoming();
    } else if (info->OpenType == CaseOpenType::Silver) {
        if (profile.SilverCoins() < price) return;
        profile.SetSilverCoins(profile.SilverCoins() - price);
        ShowCaseRandoming();
    } else if (GoogleMobileAdsController::AdsAllowed()) {
        // Only the report of this request may open the case; older reports are dropped first.
        AddShowed.store(false);
        Shop::AddShowed.store(false);
        VideoRequested = true;
        phone::Ads::Get().Show(phone::RewardedVideo);
        phone::Ads::Get().Cache(phone::RewardedVideo);
    }
}

void CaseShowcase::CaseReady() {
    ShowCaseRandoming();
}

// The buttons stay hidden for the whole roll and return through Redraw when the prize panel is
// closed.
void CaseShowcase::ShowCaseRandoming() {
    const CaseInfo* info = CurrentCase();
    if (!info || !CaseOpenController) return;
    Shown(BuyButton, false);
    Shown(WatchButton, false);
    CaseOpenController->ShowCase(*info);
}

void CaseShowcase::StandardCase(const std::string& msg) {
    if (msg == "StandardCase") CaseReady();
}

void CaseShowcase::OnUpdate() {
    // Both flags are read into locals before the test so that both are cleared each frame. Joining
    // the two exchanges with || would skip the second when the first is set, leaving a stale
    // report for a later frame.
    const bool own = AddShowed.exchange(false);
    const bool shop = Shop::AddShowed.exchange(false);
    if (!own && !shop) return;
    // A report counts only for the advert this page asked for, and never during a roll.
    const CaseInfo* info = CurrentCase();
    const bool rolling = CaseOpenController && CaseOpenController->caseActive;
    if (VideoRequested && !rolling && info && info->OpenType == CaseOpenType::Video) {
        VideoRequested = false;
        ShowCaseRandoming();
    }
}

// Roulette ------------------------------------------------------------------------------------------

void CaseOpenController::Describe(Type<CaseOpenController>& type) {
    type.Field("CaseShowcase", &CaseOpenController::CaseShowcase);
    type.Field("All", &CaseOpenController::All).Required();
    type.Field("CaseAll", &CaseOpenController::CaseAll);
    type.Field("CasePositier", &CaseOpenController::CasePositier).Required();
    type.Field("CenterOfScreen", &CaseOpenController::CenterOfScreen).Required();
    type.Field("Parrent", &CaseOpenController::Parrent);
    type.Field("SpritePreset", &CaseOpenController::SpritePreset).Required();
    type.Field("WinObject", &CaseOpenController::WinObject);
    type.Field("WinImage", &CaseOpenController::WinImage);
    type.Field("WinText", &CaseOpenController::WinText);
    type.Field("AppearanceDBs", &CaseOpenController::AppearanceDBs);
    type.State("caseActive", &CaseOpenController::caseActive);
    type.State("AnimationInProgress", &CaseOpenController::AnimationInProgress);
    type.State("ObjectActive", &CaseOpenController::ObjectActive);
    type.State("caseID", &CaseOpenController::caseID);
    type.State("position", &CaseOpenController::position);
    type.State("target", &CaseOpenController::target);
    type.Action("CloseCase", &CaseOpenController::CloseCase);
}

// Panel and flag start out in agreement: with ObjectActive false, CloseCase does nothing until a
// roll has shown a prize.
void CaseOpenController::OnAwake() {
    ObjectActive = false;
    Shown(WinObject, false);
}

// The databases are searched in the order of AppearanceDBs, and the first that holds the name
// supplies entry, SaveID and category together. On a miss category is left untouched, so
// ItemWeaponData keeps its default None.
bool CaseOpenController::FindWeapon(int32_t& SaveID, const MenuWeaponInfo*& found, ItemCategory& category,
                                    const std::string& WeaponName) const {
    for (AppearanceType kind : AppearanceDBs) {
        AppearanceDB* db = ObjectInPool::FindAppearance(kind);
        if (!db) continue;
        if (const MenuWeaponInfo* entry = db->Find(WeaponName)) {
            found = entry;
            SaveID = db->SaveID;
            category = db->Category;
            return true;
        }
    }
    found = nullptr;
    SaveID = -1;
    return false;
}

std::vector<std::shared_ptr<ItemWeaponData>> CaseOpenController::GenerateWeaponsInCase(
    const CaseInfo& info) const {
    std::vector<std::shared_ptr<ItemWeaponData>> list;
    for (const WeaponInCase& prize : info.WeaponsInCase) {
        auto data = std::make_shared<ItemWeaponData>();
        data->ThisCaseInfo = prize;
        data->ObjectType = prize.ObjectType;
        int32_t saveID = -1;
        const MenuWeaponInfo* entry = nullptr;
        if (prize.ObjectType == ObjectInCaseType::Weapon) {
            if (!FindWeapon(saveID, entry, data->Category, prize.WeaponName))
                Log::Error("Wrong weapon Name!");
            if (entry) {
                data->WeaponInfo = *entry;
                // The skin is looked up in the database entry rather than in the copy held by
                // data, so the pointer does not depend on the life of data. Its quality then
                // replaces the one given in the case, and the cell's background follows from it.
                data->Skin = entry->FindSkin(prize.SkinName);
                if (data->Skin)
                    data->ThisCaseInfo.LocalQuality = data->Skin->Quality;
                else
                    Log::Error("Wrong skin name!");
            }
        } else if (prize.ObjectType == ObjectInCaseType::Hat) {
            if (!FindWeapon(saveID, entry, data->Category, prize.WeaponName)) Log::Error("Wrong hat Name!");
            if (entry) data->WeaponInfo = *entry;
        } else {
            data->WeaponInfo.ShowName = GeneralNumber(prize.MoneyCount);
            // Award reads this SaveName, not MoneyType, to choose the currency, so the word
            // "Silver" must be the same in both places.
            data->WeaponInfo.SaveName = prize.MoneyType == MoneyType::Silver ? "Silver" : "Gold";
            data->WeaponInfo.AmmoInMax = prize.MoneyCount;
        }
        // Copies decide the odds: counts of 6, 3 and 1 make a list of 10, in which the second
        // prize holds 3 places. A count of 0 or less adds none. The copies share one object, so a
        // change to one would show in all.
        for (int32_t k = 0; k < prize.CountInCase; ++k) list.push_back(data);
    }
    const auto n = static_cast<int32_t>(list.size());
    // Makes n swaps of two random places. They only reorder the list, so the number of copies of
    // each prize is kept. For an empty list the loop does not run and no random index is drawn.
    for (int32_t i = 0; i < n; ++i)
        std::swap(list[std::size_t(Random::Range(0, n))], list[std::size_t(Random::Range(0, n))]);
    return list;
}

// A call during a roll is dropped, because Roll still reads CaseData and replacing it would part
// the cells on screen from the prizes behind them.
void CaseOpenController::ShowCase(const CaseInfo& info) {
    if (caseActive) return;
    Shown(All, true);
    CaseData = GenerateWeaponsInCase(info);
    StartRoutine(&CaseOpenController::Roll);
}

// Each step covers the share dt of the remaining way, so the strip slows as it nears the target:
// from 0 to -18000 with dt 0.02 it goes to -360, then -712.8, and needs about 485 steps to come
// within 1. Clamping dt to 1 keeps a long frame from overshooting. Equal whole parts count as
// rest, so p may stop a fraction away from t.
bool CaseOpenController::StepRoll(float& p, float t, float dt) {
    if (std::trunc(p) == std::trunc(t)) return true;
    const float before = p;
    p = p + (t - p) * std::clamp(dt, 0.0f, 1.0f);
    // In single precision the step can round to nothing short of the target; the roll has then stopped.
    if (dt > 0 && p == before) {
        p = t;
        return true;
    }
    return std::trunc(p) == std::trunc(t);
}

// Stops at the first distance that is not smaller than the one before, which suits cells laid out
// in a row, where distances fall and then rise. For 300, 100, 100, 250 it returns 1: a tie goes to
// the earlier cell. Later, smaller values are not looked at, nor are cells from index 100 on. An
// empty list gives -1.
int CaseOpenController::PickWinner(const std::vector<float>& distances) {
    int best = -1;
    float bestDistance = 0;
    for (std::size_t i = 0; i < distances.size() && i < 100; ++i) {
        if (best >= 0 && !(distances[i] < bestDistance)) break;
        best = static_cast<int>(i);
        bestDistance = distances[i];
    }
    return best;
}

Routine CaseOpenController::Roll() {
    caseActive = true;
    // The strip goes back to its start before new cells are made, as the last roll left it far to
    // the left.
    if (CasePositier) CasePositier->SetAnchoredPosition({0, 0});
    SpriteDatabase* sprites = SpriteDatabase::instance.Get();
    for (const auto& data : CaseData) {
        const SceneObject& source = SpritePreset->Owner();
        Transform* parent = Parrent ? Parrent.Get() : source.GetTransform().Parent();
        SceneObject& made = Runtime::Get().Instantiate(source, parent);
        made.SetActive(true);
        made.GetTransform().SetLocalPosition({});
        made.GetTransform().SetLocalRotation(Quaternion::Identity());
        CaseHelper* cell = made.GetComponent<CaseHelper>();
        if (!cell) continue;
        std::string icon = data->ThisCaseInfo.Icon;
        std::string text = data->WeaponInfo.ShowName;
        if (data->ObjectType == ObjectInCaseType::Weapon) {
            if (icon.empty() && sprites)
                icon =
                    sprites->FindItemSprite(data->ThisCaseInfo.WeaponName, data->ThisCaseInfo.SkinName).Icon;
            text += " | " + (data->Skin ? data->Skin->ShowName : data->ThisCaseInfo.SkinName);
        }
        cell->SetIcon(icon);
        const std::string background = Background(data->ThisCaseInfo.LocalQuality);
        if (cell->Background)
            cell->Background->SetTexture(background.empty() ? nullptr : Texture::Load(background));
        if (cell->Name) cell->Name->SetText(text);
        LastCases.emplace_back(cell);
    }
    AnimationInProgress = true;
    position = 0;
    // The stop lies between -18450 and -17550, so the strip runs to the left, and the spread of
    // 900 varies which cell ends up under the marker.
    target = Random::Range(-450.0f, 450.0f) - 18000;
    Shown(CaseAll, true);
    // One step is made per frame. The loop ends before the last step is drawn, which is why the
    // position is set once more below; the distances are then measured on the strip where it
    // finally rests.
    while (!StepRoll(position, target, Time::DeltaTime())) {
        if (CasePositier) CasePositier->SetAnchoredPosition({position, 0});
        co_await EndOfFrame();
    }
    if (CasePositier) CasePositier->SetAnchoredPosition({position, 0});
    const Vector2 marker = CenterOfScreen ? CenterOfScreen->Rect().Center() : Vector2{};
    std::vector<float> distances;
    for (const auto& cell : LastCases) {
        RectTransform* rect = cell ? cell->Owner().GetComponent<RectTransform>() : nullptr;
        // A cell without a rect still gets an entry, with a huge distance, so that index i in
        // distances keeps meaning cell i.
        distances.push_back(rect ? (rect->Rect().Center() - marker).Length() : 1e30f);
    }
    caseID = PickWinner(distances);
    if (caseID < 0 || caseID >= static_cast<int32_t>(CaseData.size())) co_return;
    // The same index picks the prize and its cell, so CaseData and LastCases must keep the same
    // order. The reference stays good to the end of the routine, because there is no further
    // co_await during which CloseCase could clear the list.
    const ItemWeaponData& prize = *CaseData[static_cast<std::size_t>(caseID)];
    CaseHelper* winner = LastCases[static_cast<std::size_t>(caseID)].Get();
    if (WinImage && winner && winner->Icon) {
        const std::shared_ptr<Texture>& picture = winner->Icon->GetTexture();
        WinImage->SetTexture(picture);
        // The prize picture takes the sprite's own size.
        RectTransform* rect = WinImage->Rect();
        if (rect && picture)
            rect->SetSizeDelta({static_cast<float>(picture->Width()), static_cast<float>(picture->Height())});
    }
    if (WinText)
        WinText->SetText(prize.ObjectType == ObjectInCaseType::Money
                             ? GeneralNumber(prize.ThisCaseInfo.MoneyCount)
                             : (winner && winner->Name ? winner->Name->Text() : ""));
    // The prize is credited and saved before the panel appears. ObjectActive is set last, so
    // CloseCase cannot clear the lists while this part still needs them.
    Award(prize);
    if (SaveController* save = SaveController::instance.Get()) save->SaveAll();
    Shown(WinObject, true);
    ObjectActive = true;
}

// Coins go to the profile and end there; everything else goes to the inventory under the category
// FindWeapon supplied. Without a save controller nothing is credited.
void CaseOpenController::Award(const ItemWeaponData& prize) {
    SaveController* save = SaveController::instance.Get();
    if (!save) return;
    ProfileSave& profile = save->Data.Profile;
    if (prize.ObjectType == ObjectInCaseType::Money) {
        if (prize.WeaponInfo.SaveName == "Silver")
            profile.SetSilverCoins(profile.SilverCoins() + prize.ThisCaseInfo.MoneyCount);
        else
            profile.SetGoldCoins(profile.GoldCoins() + prize.ThisCaseInfo.MoneyCount);
        return;
    }
    save->Data.Inventory.AddItemToInventory(prize.Category, prize.ThisCaseInfo.WeaponName,
                                            prize.ThisCaseInfo.SkinName, true);
}

void CaseOpenController::CloseCase() {
    if (!ObjectActive) return;  // only the prize panel closes a case
    Shown(CaseAll, false);
    AnimationInProgress = false;
    Shown(WinObject, false);
    ObjectActive = false;
    // The cells' objects are destroyed while LastCases still refers to them; clearing the list
    // first would leave them in the scene with the next strip added beside them.
    for (const auto& cell : LastCases)
        if (cell) Runtime::Get().DestroyImmediate(cell->Owner());
    CaseData.clear();
    LastCases.clear();
    // From here on a new case can be bought and rolled; until this point BuyCurrentCase and
    // ShowCase both refuse.
    caseActive = false;
    Shown(All, false);
    if (CaseShowcase) CaseShowcase->Redraw();
}

void CasesPageController::Describe(Type<CasesPageController>& type) {
    type.Base<MenuBaseScript>();
    type.Field("WeaponSwitcher", &CasesPageController::WeaponSwitcher).Required();
    type.Field("CaseShowcase", &CasesPageController::CaseShowcase).Required();
    type.Action("OpenCaseShowcasePage", &CasesPageController::OpenCaseShowcasePage);
}

// The case is chosen before the page is opened, so a Redraw from TheMenuOpened already finds the
// new currentCaseID.
void CasesPageController::OpenCaseShowcasePage(const std::string& Case) {
    if (CaseShowcase) CaseShowcase->ShowCase(Case);
    if (WeaponSwitcher) WeaponSwitcher->OpenPage("CaseShowcase");
}

}  // namespace vantrel
