/*
 * Exercises the picture cache with downloads that the test ends by hand. A request returns at
 * once, with either the cached picture or a fallback, while loading goes on over later frames. The
 * fixture replaces the static Download hook, records each address asked for, and lets Finish end a
 * download and step the scene; asking again then shows what the cache kept. The settings panel is
 * tested against the same cache. The last tests leave the fakes aside and check the game's own
 * content.
 */
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/content/Content.h"
#include "engine/content/Preferences.h"
#include "engine/content/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/core/AccountProcess.h"
#include "game/core/SpriteDatabase.h"
#include "game/core/Translator.h"
#include "platform/web/WebRequest.h"

namespace vantrel::test {
namespace {

/// A provider whose own avatar is a web address.
class AddressAccount : public AccountProcess {
public:
    static void Describe(Type<AddressAccount>& type) { type.Base<AccountProcess>(); }
    bool AvatarURLSupported() override { return true; }
    std::string AvatarURL() override { return address; }
    std::string address;
};

/// A download that the test finishes by hand.
struct FakeDownload : PictureRequest {
    // The test sets these through the fixture's Finish. Until done is true the download counts as
    // running, whatever ok says.
    bool done = false, ok = false;
    std::string body;
    bool IsDone() const override { return done; }
    bool Ok() const override { return ok; }
    std::string Body() const override { return body; }
    std::string Error() const override { return ok ? "" : "HTTP/1.1 404"; }
};

// Makes real PNG data by saving a bitmap to a temporary file and reading it back. If the file
// cannot be opened the result is empty, which a test would see as a picture that does not decode.
std::string PngBytes(int width, int height) {
    const auto path =
        std::filesystem::temp_directory_path() / ("vantrel-sprite-" + std::to_string(getpid()) + ".png");
    Bitmap::Filled(width, height, {200, 100, 50, 255}).SavePng(path.string());
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        // A full buffer is followed by another read, and a read of zero bytes ends the loop.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
        std::fclose(f);
    }
    std::filesystem::remove(path);
    return bytes;
}

class SpriteCache : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        prefs_ = std::filesystem::temp_directory_path() /
                 ("vantrel-sprites-" + std::to_string(getpid()) + ".json");
        std::filesystem::remove(prefs_);
        // An emptied preference file of its own gives each test the default settings, so a
        // LoadAvatars switch stored by another test has no effect here.
        Preferences::Open(prefs_.string());
        Preferences::DeleteAll();
        // Stands in for the network. The address is recorded as the cache passes it on, after any
        // rewriting, so tests look downloads up by that form.
        SpriteDatabase::Download = [this](const std::string& address) {
            requested.push_back(address);
            auto download = std::make_shared<FakeDownload>();
            downloads[address] = download;
            return download;
        };
        SceneObject& o = SceneObject::Create("Sprites");
        auto& cache = o.AddComponent<SpriteDatabase>();
        // Every fallback is a separate texture, so comparing handles tells which one the cache
        // returned even where sizes are equal.
        cache.DefaultAvatar = Texture::Create(4, 4, Texture::Format::Rgba8);
        cache.DefaultAvatarTexture = Texture::Create(4, 4, Texture::Format::Rgba8);
        cache.Default1x1 = Texture::Create(8, 8, Texture::Format::Rgba8);
        cache.Default2x1 = Texture::Create(16, 8, Texture::Format::Rgba8);
        cache.Default1x2 = Texture::Create(8, 16, Texture::Format::Rgba8);
        cache.Default1x1Texture = Texture::Create(8, 8, Texture::Format::Rgba8);
        db = &cache;
        db->OnError.Add([this](const std::string& url, SpriteLoadingError error) {
            errors.push_back(url + (error == SpriteLoadingError::WrongURL ? " WrongURL" : " WrongSize"));
        });
    }
    void TearDown() override {
        // The hook captures this fixture and is static, so it must not outlive the test.
        SpriteDatabase::Download = nullptr;
        web::SetDeviceReachable(true);
        AccountProcess::currentInstance = {};
        SceneTest::TearDown();
        Preferences::DeleteAll();
        std::filesystem::remove(prefs_);
    }
    // Ends a download that the cache has already started; at() throws if the address was never
    // requested. The two steps give the cache frames in which to notice the end and store the
    // outcome.
    void Finish(const std::string& address, bool ok, std::string body = {}) {
        downloads.at(address)->done = true;
        downloads.at(address)->ok = ok;
        downloads.at(address)->body = std::move(body);
        Step(2);
    }

    std::filesystem::path prefs_;
    SpriteDatabase* db = nullptr;
    std::vector<std::string> requested, errors;
    std::map<std::string, std::shared_ptr<FakeDownload>> downloads;
};

TEST_F(SpriteCache, ADownloadGivesTheShapeDefaultUntilItEndsThenTheCachedPicture) {
    const std::string address = "https://pictures.example/a.png";
    EXPECT_EQ(db->FindOrStartLoadAvatarSprite(address, IconType::Scale2x1), db->Default2x1);
    // The first request already left an entry, so this one finds it and gets the same fallback
    // without a new download.
    EXPECT_EQ(db->FindOrStartLoadAvatarSprite(address, IconType::Scale2x1), db->Default2x1);
    EXPECT_EQ(requested, std::vector<std::string>{address})
        << "a second request in the same frame starts nothing";
    Finish(address, true, PngBytes(6, 3));
    const Sprite picture = db->FindOrStartLoadAvatarSprite(address, IconType::Scale2x1);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 6);
    // The shape decides only which fallback is shown. Once loaded, sprite and texture requests
    // share one picture, even when this one asks for another shape.
    EXPECT_EQ(db->FindOrStartLoadAvatarTexture(address, IconType::Scale1x1), picture);
    EXPECT_TRUE(db->AvatarLoadingInProgress.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteCache, PlainWebAddressesAreFetchedSecurelyAndCachedUnderBothAddresses) {
    const std::string address = "http://pictures.example/b.png";
    db->FindOrStartLoadSprite(address, IconType::Scale1x1);
    ASSERT_EQ(requested, std::vector<std::string>{"https://pictures.example/b.png"});
    Finish(requested[0], true, PngBytes(2, 2));
    // One download leaves two entries, for the http and the https address, so a caller with either
    // one finds the picture.
    ASSERT_EQ(db->AvatarData.size(), 2u);
    EXPECT_EQ(db->FindAvatarSprite(address), db->FindAvatarSprite("https://pictures.example/b.png"));
    // Needed beside the check above, which would also pass if both look-ups had missed and
    // returned the default avatar.
    EXPECT_NE(db->FindAvatarSprite(address), db->DefaultAvatar);
}

TEST_F(SpriteCache, NumericIdsAndOtherSchemesAreNeverFetched) {
    EXPECT_EQ(db->FindOrStartLoadAvatarSprite("76561198000000000", IconType::Scale1x1), db->Default1x1);
    // Here the texture call falls back to the plain avatar texture, while the sprite calls around
    // it use the shape's default.
    EXPECT_EQ(db->FindOrStartLoadAvatarTexture("12", IconType::Scale1x1), db->DefaultAvatarTexture);
    EXPECT_EQ(db->FindOrStartLoadAvatarSprite(uint64_t{7}, IconType::Scale1x2), db->Default1x2);
    // An address from another player must not make the game read its own files or other services.
    for (const char* address :
         {"file:///etc/passwd", "ftp://host/a.png", "gopher://host/a", "not an address"}) {
        db->FindOrStartLoadAvatarSprite(address, IconType::Scale1x1);
        // Gives the cache a frame in which to report the refused address.
        Step();
    }
    EXPECT_TRUE(requested.empty());
    // One error for each of the four addresses; the numeric ids above are turned away without any.
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_EQ(db->FindAvatarSprite("file:///etc/passwd"), db->Default1x1)
        << "failed addresses keep the fallback";
}

TEST_F(SpriteCache, AnOfflineDeviceFetchesNothingAndKeepsTheFallback) {
    web::SetDeviceReachable(false);
    const std::string address = "https://pictures.example/d.png";
    EXPECT_EQ(db->FindOrStartLoadAvatarSprite(address, IconType::Scale2x1), db->Default2x1);
    Step();
    EXPECT_TRUE(requested.empty());
    // Being offline is reported like a bad address, and the entry with its fallback stays in the
    // cache.
    EXPECT_EQ(errors, std::vector<std::string>{address + " WrongURL"});
    EXPECT_EQ(db->FindAvatarSprite(address), db->Default2x1);
}

TEST_F(SpriteCache, AFailureIsReportedOnceAndNeverForTheOwnAvatar) {
    SceneObject& account = SceneObject::Create("Account");
    auto& provider = account.AddComponent<AddressAccount>();
    provider.address = "https://pictures.example/me.png";
    AccountProcess::currentInstance = Ref<AccountProcess>(&provider);

    db->FindOrStartLoadAvatarSprite("https://pictures.example/gone.png", IconType::Scale1x1);
    // Starts the download of the current account's own address, which the cache has to tell apart
    // from other addresses when it fails.
    db->GetMyAvatar();
    Finish("https://pictures.example/gone.png", false);
    // The transfer succeeds but the body is not a picture, which is a second way to fail.
    Finish("https://pictures.example/me.png", true, "not a picture");
    // Both downloads failed, yet only the other player's address is listed.
    EXPECT_EQ(errors, std::vector<std::string>{"https://pictures.example/gone.png WrongURL"});
    // Failed addresses keep their fallback and are not tried again.
    EXPECT_EQ(db->FindOrStartLoadAvatarSprite("https://pictures.example/gone.png", IconType::Scale2x1),
              db->Default1x1);
    // Asking again for the failed address started nothing. It also returned the square fallback of
    // the first request, although the second asked for the wide one.
    EXPECT_EQ(requested.size(), 2u);
}

TEST_F(SpriteCache, WithDownloadsOffANewAddressShowsThePlainAvatarUntilTheSceneChanges) {
    SpriteDatabase::SetLoadAvatars(false);
    // The default passed here is 1, so reading 0 proves that the switch was stored.
    EXPECT_EQ(Preferences::GetInt("LoadAvatars", 1), 0);
    db->FindOrStartLoadAvatarSprite("https://pictures.example/c.png", IconType::Scale2x1);
    EXPECT_TRUE(requested.empty());
    // With downloads off, the entry holds the plain avatar and not the wide fallback that Scale2x1
    // would otherwise give.
    EXPECT_EQ(db->FindOrStartLoadAvatarSprite("https://pictures.example/c.png", IconType::Scale2x1),
              db->DefaultAvatar);
    Runtime::Get().LoadScene("Next");
    Step();
    // The scene change drops the entry, so the address is not tied to the plain avatar for good.
    EXPECT_TRUE(db->AvatarData.empty());
}

TEST_F(SpriteCache, ASceneChangeForgetsRunningDownloadsButKeepsTheOwnAvatar) {
    SceneObject& account = SceneObject::Create("Account");
    auto& provider = account.AddComponent<AddressAccount>();
    provider.address = "https://pictures.example/me.png";
    AccountProcess::currentInstance = Ref<AccountProcess>(&provider);
    // The own address comes from the current account. The account must survive the scene change,
    // or the cache could no longer tell which entry to keep.
    Runtime::Get().KeepAcrossScenes(account);

    db->GetMyAvatar();
    Finish(provider.address, true, PngBytes(3, 3));
    db->FindOrStartLoadSprite("https://pictures.example/slow.png", IconType::Scale1x1);
    Runtime::Get().LoadScene("Next");
    Step();
    // Only the own avatar's entry is left; the unfinished address has gone from the entries and
    // from the list of running downloads.
    ASSERT_EQ(db->AvatarData.size(), 1u);
    EXPECT_EQ(db->AvatarData[0].url, provider.address);
    EXPECT_TRUE(db->AvatarLoadingInProgress.empty());
    // Ends the old download after the scene change, to show that a late answer does not bring its
    // entry back.
    downloads.at("https://pictures.example/slow.png")->done = true;
    Step(2);
    EXPECT_EQ(db->AvatarData.size(), 1u) << "the stopped download leaves no entry";
    db->FindOrStartLoadSprite("https://pictures.example/slow.png", IconType::Scale1x1);
    // The three are the own avatar, the slow address, and the slow address again.
    EXPECT_EQ(requested.size(), 3u) << "the next request downloads again";
}

TEST_F(SpriteCache, LocalFilesLoadUnderTheirFileKey) {
    const auto path =
        std::filesystem::temp_directory_path() / ("vantrel-icon-" + std::to_string(getpid()) + ".png");
    Bitmap::Filled(5, 5, {1, 2, 3, 255}).SavePng(path.string());
    // Even a local file is loaded over later frames, so the first call returns the fallback.
    EXPECT_EQ(db->FindOrStartLoadSpriteFromFile(path.string(), IconType::Scale1x1), db->Default1x1);
    Step(3);
    const Sprite picture = db->FindOrStartLoadSpriteFromFile(path.string(), IconType::Scale1x1);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 5);
    EXPECT_EQ(db->FindAvatarSprite("file://" + path.string()), picture);
    std::filesystem::remove(path);
}

TEST_F(SpriteCache, LookUpsAndDefaults) {
    db->ItemSpriteDatabase = {{"AMM", "Standard", "items/icons/AMM_Standard.png"}};
    db->ItemBackgroundDatabase = {{WeaponQualityType::Secret, "items/backgrounds/Secret.png"}};
    EXPECT_EQ(db->FindItemSprite("AMM", "Standard").Icon, "items/icons/AMM_Standard.png");
    // A miss returns a record with the names asked for and an empty icon. It is not added to the
    // database, whose size stays 1.
    const SpriteData missing = db->FindItemSprite("AMM", "Gold");
    EXPECT_EQ(missing.ItemName, "AMM");
    EXPECT_EQ(missing.SkinName, "Gold");
    EXPECT_TRUE(missing.Icon.empty());
    EXPECT_EQ(db->ItemSpriteDatabase.size(), 1u);
    EXPECT_EQ(db->FindBackground(WeaponQualityType::Secret).Background, "items/backgrounds/Secret.png");
    // A quality without an entry gives a record marked Standard with no picture, so callers must
    // be ready for an empty background.
    EXPECT_EQ(db->FindBackground(WeaponQualityType::Arcane).Quality, WeaponQualityType::Standard);
    EXPECT_TRUE(db->FindBackground(WeaponQualityType::Arcane).Background.empty());
    // The screen's proportions choose the picture: equal sides give the square one, 1280 by 720
    // the wide one, 720 by 1280 the tall one.
    EXPECT_EQ(db->DefaultLoadingScreen(720, 720), db->Default1x1);
    EXPECT_EQ(db->DefaultLoadingScreen(1280, 720), db->Default2x1);
    EXPECT_EQ(db->DefaultLoadingScreen(720, 1280), db->Default1x2);
    // A value outside the enum ends up at the tall fallback instead of failing.
    EXPECT_EQ(db->GetDefaultAvatar(static_cast<IconType>(9)), db->Default1x2);
    EXPECT_EQ(db->ReadAddonSpriteOnDisk("x", "1", IconType::Scale2x1), db->Default2x1);
    // A second cache is a duplicate and removes its own object.
    SceneObject& copy = SceneObject::Create("Copy");
    copy.AddComponent<SpriteDatabase>();
    Step();
    // The first cache stays the shared instance after the second has started.
    EXPECT_EQ(SpriteDatabase::instance.Get(), db);
}

TEST_F(SpriteCache, TheSettingsPanelStoresTheSwitchAndTakesUpOnlyTheOwnAddressesErrors) {
    SceneObject& panel = SceneObject::Create("Panel");
    SceneObject& field = SceneObject::Create("URL", &panel.GetTransform());
    SceneObject& toggle = SceneObject::Create("Load", &panel.GetTransform());
    SceneObject& wrongUrl = SceneObject::Create("Error_WrongURL", &panel.GetTransform());
    SceneObject& wrongSize = SceneObject::Create("Error_WrondSize", &panel.GetTransform());
    // Holds back the start of the new components until EndCreation. The panel's references must be
    // set in between, because it hides its error objects and sets the toggle when it starts.
    Runtime::Get().BeginCreation();
    auto& input = field.AddComponent<InputField>();
    auto& load = toggle.AddComponent<Toggle>();
    auto& change = panel.AddComponent<ChangeAvatarURL>();
    change.URL = Ref<InputField>(&input);
    change.LoadAvatars = Ref<Toggle>(&load);
    change.Error_WrongURL = Ref<SceneObject>(&wrongUrl);
    change.Error_WrondSize = Ref<SceneObject>(&wrongSize);
    Runtime::Get().EndCreation();
    EXPECT_FALSE(wrongUrl.ActiveSelf());
    EXPECT_TRUE(load.IsOn());
    load.SetIsOn(false);
    EXPECT_FALSE(SpriteDatabase::LoadAvatars());
    // Entering a new address also turns downloads on again, and the toggle has to follow the
    // stored switch.
    change.URL_Replace("https://pictures.example/new.png");
    EXPECT_TRUE(SpriteDatabase::LoadAvatars());
    EXPECT_TRUE(load.IsOn());
    change.CatchError("https://pictures.example/other.png", SpriteLoadingError::WrongURL);
    EXPECT_FALSE(wrongUrl.ActiveSelf()) << "another player's address is not the panel's concern";
    // The panel does take up an error for the empty address, and shows the object that matches its
    // kind.
    change.CatchError("", SpriteLoadingError::WrongSize);
    EXPECT_TRUE(wrongSize.ActiveSelf());
    change.CloseError();
    EXPECT_FALSE(wrongSize.ActiveSelf());
}

// The game's own cache: every picture it names exists, and each level has its name.
TEST(SpriteCacheContent, TheReservedHostsDefaultAvatarIsAPicture) {
    // Accounts offer this address as their photo; with no internet it must still be one.
    const web::Response avatar = web::Get("https://local.invalid/avatar.png");
    std::string error;
    const Bitmap picture =
        Bitmap::Decode(std::vector<uint8_t>(avatar.body.begin(), avatar.body.end()), error);
    // A failed decode prints its error here, next to the wrong size.
    EXPECT_EQ(picture.width, 16) << error;
    EXPECT_EQ(picture.height, 16);
}

TEST(SpriteCacheContent, TheServicesTemplateHasEveryDefaultPictureAndFortyTwoNamedLevels) {
    ASSERT_TRUE(Content::Open(FindContent()));
    // Types are registered before the template is loaded and instantiated, because its components
    // are created from them.
    RegisterAllTypes();
    Runtime::Get().Reset();
    const SceneObject* prototype = Resources::LoadTemplate("core/SpriteDatabase");
    ASSERT_TRUE(prototype);
    SpriteDatabase* cache = Runtime::Get().Instantiate(*prototype).GetComponent<SpriteDatabase>();
    ASSERT_TRUE(cache);
    // The template must supply every fallback, since the cache hands them out whenever it has no
    // picture to show.
    for (const Sprite& picture : {cache->DefaultAvatar, cache->DefaultAvatarTexture, cache->Default1x1,
                                  cache->Default2x1, cache->Default1x2, cache->Default2x1Texture})
        EXPECT_TRUE(picture);
    EXPECT_GT(cache->Default2x1->Width(), cache->Default2x1->Height());
    // The level at index 41 is read below, which needs at least 42 entries; ASSERT stops the test
    // before reading past the end.
    ASSERT_GE(cache->LevelDB.size(), 42u);
    for (const LevelInDB& level : cache->LevelDB) {
        EXPECT_TRUE(level.IconSprite()) << level.Icon;
        ASSERT_TRUE(level.FullName);
    }
    // Each name holds one text per language, and index 1 is the Russian one.
    EXPECT_EQ(cache->LevelDB[41].FullName->Text[1], "Легенда");
    // Walks the qualities by number, so it relies on their values being consecutive and on
    // ExtraRare being the last. A quality missing from the content gives an empty background and
    // fails here.
    for (int q = 0; q <= int(WeaponQualityType::ExtraRare); ++q)
        EXPECT_TRUE(cache->FindBackground(WeaponQualityType(q)).BackgroundSprite()) << q;
    for (const SpriteData& item : cache->ItemSpriteDatabase) EXPECT_TRUE(item.IconSprite()) << item.Icon;
    // Removes the instantiated cache, so that the next test does not find it as the shared
    // instance.
    Runtime::Get().Reset();
}

}  // namespace
}  // namespace vantrel::test
