/*
 * Loads the game's real content and checks the mode and item catalogues, names by language, map
 * records, material colouring, the object cache and the menu services template. Names depend on
 * the device language, which is global, so the fixture sets it back to English after each test.
 * Catalogues come from Resources directly or through ObjectInPool, which keeps copies of its own.
 * The last test joins the parts: a template brings up Virtual and its SaveController, and the
 * profile's name and friend id then reach the network.
 */
#include <cstdlib>

#include "app/Game.h"
#include "base/Log.h"
#include "engine/content/Builder.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/AppearanceDB.h"
#include "game/core/GamemodeDB.h"
#include "game/core/LocalGameProcess.h"
#include "game/core/MonoExtensions.h"
#include "game/core/ObjectInPool.h"
#include "game/core/SaveController.h"
#include "game/core/SaveData.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelNetworkBackground.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

/// The real content, with every class registered.
class DesignerData : public WithGameContent<SceneTest> {
protected:
    // The language is a static setting; a test that ends in German or Russian would otherwise
    // change the names the next one sees.
    void TearDown() override {
        Application::SetSystemLanguage("en");
        SceneTest::TearDown();
    }
};

TEST_F(DesignerData, TheModeAndItemCataloguesLoadWithoutAFault) {
    for (const char* folder : {"modes/", "items/", "core/"}) {
        for (const std::string& key : Content::Keys(folder)) {
            const Content::FileKind kind = Content::KindOf(key);
            // Other kinds of file, such as plain data, are not built into objects, so the check is
            // limited to these two.
            if (kind == Content::FileKind::Asset || kind == Content::FileKind::Template) {
                // Comparing with an empty list, and not just testing for emptiness, makes a
                // failure print the faults themselves.
                EXPECT_EQ(Builder::Check(key), std::vector<std::string>()) << key;
            }
        }
    }

    const auto* modes = Resources::Load<GamemodesDB>("modes/GamemodesDB");
    ASSERT_NE(modes, nullptr);
    ASSERT_EQ(modes->AllGamemodes.size(), 9u);
    // Type ids run from 0 to 8 without a gap, one for each of the nine modes; the None type finds
    // no mode.
    for (int type = 0; type <= 8; ++type) {
        GamemodeDB* mode = modes->FindGamemode(type);
        ASSERT_NE(mode, nullptr) << type;
        EXPECT_EQ(modes->FindGamemodeID(type), type);
        ASSERT_GE(mode->LocalNames.size(), 2u);
        ASSERT_FALSE(mode->Maps.empty());
        EXPECT_GE(mode->Maps[0].LocalNames.size(), 2u);
        EXPECT_FALSE(mode->Icon2x1_Path.empty());
    }
    EXPECT_EQ(modes->FindGamemode(GamemodeType::None), nullptr);

    // Every default item of the loadouts is in its catalogue with the skin "Standard".
    const std::pair<AppearanceType, const char*> owned[] = {
        {AppearanceType::MainWeapon, "AMM"},
        {AppearanceType::MainWeapon, "PDW"},
        {AppearanceType::MainWeapon, "PumpShotgun"},
        {AppearanceType::MainWeapon, "Scout"},
        {AppearanceType::SecondWeapon, "1914"},
        {AppearanceType::GrenadeWeapon, "GrenadeExplosive"},
        {AppearanceType::GrenadeWeapon, "None"},
        {AppearanceType::MeleeWeapon, "Crowbar"},
        {AppearanceType::Hat, "None"},
        {AppearanceType::PlayerModel, "Default"},
        {AppearanceType::Trail, "None"},
        {AppearanceType::GolfBall, "GolfBall_Standard"},
        {AppearanceType::GravityGun, "Gravity_Gun"},
        {AppearanceType::ToolGun, "Tool_Gun"},
        {AppearanceType::MainWeapon, "NoneWeapon"}};
    for (auto [kind, name] : owned) {
        AppearanceDB* catalogue = ObjectInPool::FindAppearance(kind);
        ASSERT_NE(catalogue, nullptr) << NameOf(kind);
        const MenuWeaponInfo* item = catalogue->Find(name);
        // "None" is an ordinary catalogue entry with a skin of its own, so an empty slot passes
        // here as any other item does.
        ASSERT_NE(item, nullptr) << name;
        EXPECT_NE(item->FindSkin("Standard"), nullptr) << name;
    }
    AppearanceDB* hats = ObjectInPool::FindAppearance(AppearanceType::Hat);
    EXPECT_EQ(ObjectInPool::FindAppearance(AppearanceType::Hat), hats);  // loaded once, a private copy
    // Being a separate copy, the pool's catalogue can change without altering the asset that
    // Resources shares.
    EXPECT_NE(static_cast<Asset*>(hats), Resources::Load<AppearanceDB>("items/Hat_DB"));
    // A saved name that the catalogue does not know comes back unchanged.
    EXPECT_EQ(hats->ConvertSavedNameToSpawnObject("Unknown"), "Unknown");
}

TEST_F(DesignerData, NamesFollowTheDeviceLanguageAndFallBackToEnglish) {
    struct Case {
        // The device language, then the mode and map names expected for it. Polish and French have
        // no entry in these lists and so give the English ones.
        const char* system;
        const char* mode;
        const char* map;
    };
    for (const Case& c :
         {Case{"ru", "Гольф", "Луг"}, Case{"pl", "Golf", "Meadow"}, Case{"fr", "Golf", "Meadow"}}) {
        Application::SetSystemLanguage(c.system);
        // Drops the loaded catalogue so that the next Load happens under the new language.
        Resources::Clear();
        GamemodeDB* golf =
            Resources::Load<GamemodesDB>("modes/GamemodesDB")->FindGamemode(GamemodeType::Golf);
        EXPECT_EQ(golf->ShowName(), c.mode) << c.system;
        EXPECT_EQ(golf->Maps[0].ShowName(), c.map) << c.system;
    }
    // A German device reaches index 39 of the languages: a two-name list gives its English entry, and
    // a workshop map its German name when it has one.
    Application::SetSystemLanguage("de");
    GamemodeMapDB workshop;
    workshop.isUser = true;
    // Forty entries make index 39 the last valid one, which is the German name set below.
    workshop.LocalNames = std::vector<std::string>(40, "x");
    workshop.LocalNames[0] = "Hill";
    workshop.LocalNames[39] = "Hügel";
    EXPECT_EQ(workshop.ShowName(), "Hügel");
    GamemodeMapDB shortList;
    shortList.LocalNames = {"Hill", "Холм"};
    shortList.isUser = true;
    // Index 39 lies beyond a list of two, so entry 0 is used and nothing is read past the end.
    EXPECT_EQ(shortList.ShowName(), "Hill");
    GamemodeMapDB unnamed;
    unnamed.GlobalName = "Hill_Map";
    unnamed.AutoBIG = true;
    // Without any local names the global one is shown; AutoBIG puts it in capitals and keeps the
    // underscore.
    EXPECT_EQ(unnamed.ShowName(), "HILL_MAP");
}

TEST_F(DesignerData, AMapRecordTravelsAndIsNamedAnewOnArrival) {
    Application::SetSystemLanguage("ru");
    GamemodeMapDB map;
    map.GlobalName = "Golf_Meadow";
    map.LocalNames = {"Meadow", "Луг"};
    map.Icon2x1_Path = "maps/icons/Golf_Meadow_2x1";
    map.AdditionInfo = "42";
    // Packed under Russian and unpacked under English: the whole list of names travels, and the
    // receiver picks "Meadow" from it by its own language.
    const std::string wire = map.Serialize();
    Application::SetSystemLanguage("en");
    GamemodeMapDB arrived = GamemodeMapDB::Deserialize(wire);
    EXPECT_EQ(arrived.GlobalName, "Golf_Meadow");
    EXPECT_EQ(arrived.LocalNames, map.LocalNames);
    EXPECT_EQ(arrived.Icon2x1_Path, map.Icon2x1_Path);
    EXPECT_EQ(arrived.AdditionInfo, "42");
    EXPECT_EQ(arrived.ShowName(), "Meadow");
    // Empty and malformed text both throw, so a caller that takes records from the network has to
    // catch this.
    EXPECT_THROW(GamemodeMapDB::Deserialize(""), std::runtime_error);
    EXPECT_THROW(GamemodeMapDB::Deserialize("!!!"), std::runtime_error);
}

TEST_F(DesignerData, ASetOfRenderersSharesOneColouredCopyOfItsBaseMaterial) {
    MeshRenderer& ball = SceneObject::Create("Ball").AddComponent<MeshRenderer>();
    MeshRenderer& stripe = SceneObject::Create("Stripe").AddComponent<MeshRenderer>();
    MeshRenderer& other = SceneObject::Create("Other").AddComponent<MeshRenderer>();
    ball.UseNamedMaterial("BallPaint");
    stripe.UseNamedMaterial("BallPaint");
    other.UseNamedMaterial("Grass");
    RendererComplect set;
    // Only renderers whose material matches the set's name are recoloured; the one with Grass is
    // included to show that it is passed over.
    set.Renderers = {&ball, &stripe, &other};
    set.Material = "BallPaint";
    set.SetColor(Color{1, 0, 0, 1});
    const std::shared_ptr<Material> copy = ball.SharedMaterial();
    EXPECT_EQ(stripe.SharedMaterial(), copy);
    // The colour goes to a copy, because the named material is shared: colouring it directly would
    // change every renderer that uses BallPaint.
    EXPECT_NE(copy, MeshRenderer::NamedMaterial("BallPaint"));
    EXPECT_EQ(copy->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(MeshRenderer::NamedMaterial("BallPaint")->GetColor(), Color::White());
    EXPECT_EQ(other.SharedMaterial(), MeshRenderer::NamedMaterial("Grass"));
    // The copy matches again by its name, so a later colour changes the same copy.
    set.SetColor(Color{0, 0, 1, 1});
    EXPECT_EQ(ball.SharedMaterial(), copy);
    EXPECT_EQ(copy->GetColor(), (Color{0, 0, 1, 1}));
}

TEST_F(DesignerData, TheCacheKeepsWhatItLoadedAndNothingOutsideTheContent) {
    ObjectInPool& pool = SceneObject::Create("Pool").AddComponent<ObjectInPool>();
    auto* first = pool.FindOrLoadInPool<GamemodesDB>("modes/GamemodesDB");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.FindOrLoadInPool<GamemodesDB>("modes/GamemodesDB"), first);
    EXPECT_EQ(pool.AllPool.size(), 1u);
    // The entry is cached under this path with another type, and a mismatch throws instead of
    // returning a wrong pointer.
    EXPECT_THROW(pool.FindOrLoadInPool<AppearanceDB>("modes/GamemodesDB"), std::runtime_error);
    // LoadOnce returns the asset without keeping it, so the pool still holds one entry.
    EXPECT_NE(pool.LoadOnce<AppearanceDB>("items/Hat_DB"), nullptr);
    EXPECT_EQ(pool.AllPool.size(), 1u);

    // Icon paths arrive from other players in the map vote: only content names may load.
    for (const char* path : {"/etc/passwd", "../content/modes/GamemodesDB", "modes/../../x", "C:\\x", ""}) {
        // The list covers an absolute path, steps upwards at the start and in the middle, a drive
        // letter and an empty name; each must be refused by the check and by both loaders.
        EXPECT_FALSE(ObjectInPool::IsContentPath(path)) << path;
        EXPECT_EQ(pool.FindOrLoadInPool<GamemodesDB>(path), nullptr) << path;
        EXPECT_EQ(ObjectInPool::LoadOnceTexture(path), nullptr) << path;
    }
    // The leading slash alone is enough for a refusal, although the rest names a real catalogue.
    EXPECT_EQ(pool.FindOrLoadInPool<GamemodesDB>("/modes/GamemodesDB"), nullptr);

    pool.RegisterInPool("templates/Thing", &pool.Owner(), typeid(SceneObject));
    // The entry is found by its object's name, "Pool", with the "(Clone)" ending left aside, and
    // not by the path it was registered under. That takes the count from two back to one.
    pool.UnloadObject(std::string("Pool(Clone)"));
    EXPECT_EQ(pool.AllPool.size(), 1u);
    pool.ClearPool();
    EXPECT_TRUE(pool.AllPool.empty());

    // Both callbacks raise the same counter, so its value records their order: progress makes it 1
    // and the end makes it 2. A second progress call would leave ended at 3.
    int order = 0, ended = 0;
    float progress = 0;
    ObjectInPool::PreloadBundle(
        {"menu"}, [&] { ended = ++order; },
        [&](float p) {
            progress = p;
            ++order;
        });
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(ended, 2);
}

TEST_F(DesignerData, LoadoutsBecomeOwnedInTheLiveProfileOnly) {
    // Without a live profile the defaults fill the loadout alone.
    GamemodeItemsInInventory murder(GamemodeType::Murder);
    ASSERT_EQ(murder._GameItems.size(), 4u);
    EXPECT_EQ(murder._GameItems[2]->ItemName, "GrenadeExplosive");
    // Building a loadout must not bring a live profile into being as a side effect.
    EXPECT_EQ(SaveData::Live(), nullptr);
}

}  // namespace
}  // namespace vantrel::test

namespace vantrel::test {
namespace {

TEST_F(DesignerData, TheMenuServicesObjectLinksItsProfileAndGivesTheNetworkItsNames) {
    const SceneObject* prototype = Resources::LoadTemplate("core/MenuServices");
    ASSERT_NE(prototype, nullptr);
    Runtime::Get().Instantiate(*prototype);
    ASSERT_TRUE(Virtual::v);
    ASSERT_TRUE(Virtual::v->Save);
    // The link inside the template and the static instance have to lead to the same controller, or
    // two profiles would exist side by side.
    EXPECT_EQ(Virtual::v->Save.Get(), SaveController::instance.Get());
    EXPECT_NE(ObjectInPool::GetGamemodesDB(), nullptr);
    ASSERT_EQ(Virtual::Gamemodes().size(), 9u);
    EXPECT_EQ(Virtual::Gamemodes()[4]->GamemodeType, GamemodeType::Golf);
    ASSERT_NE(Virtual::GetAppearanceDB(AppearanceType::Trail), nullptr);
    EXPECT_NE(Virtual::GetAppearanceDB(AppearanceType::Trail)->Find("None"), nullptr);

    // No load balancer is linked: the connect only hands over the profile's name and friend id.
    VantrelNetworkBackground::ResetForTests();
    // Raised by hand for this test; the resets before and after keep the network's static state
    // from leaking in or out.
    VantrelNetworkBackground::Inited = true;
    Virtual::Connect();
    EXPECT_EQ(VantrelNetwork::PlayerName(), Virtual::GetMyName());
    EXPECT_EQ(VantrelNetwork::FriendID(), Virtual::v->Save->Data.FriendsHander.MyFriendID);
    VantrelNetworkBackground::ResetForTests();

    const auto* guest = Resources::LoadTemplate("core/GuestAccount");
    ASSERT_NE(guest, nullptr);
    // Read from the template without instantiating it, so no provider enters the scene and no
    // sign-in begins.
    const auto* provider = guest->GetComponent<LocalGameProcess>();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->ConvertLocalToGlobal("Golf_Out"), "achievement_golf_out");
    // A key without a mapping passes through as it is.
    EXPECT_EQ(provider->ConvertLocalToGlobal("Unlisted"), "Unlisted");
}

}  // namespace
}  // namespace vantrel::test
