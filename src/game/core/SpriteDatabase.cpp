/*
 * Serves pictures by address without making the caller wait: a look-up returns the cached picture,
 * or a placeholder while a routine fetches the real one, and a later look-up finds the result.
 * AvatarData holds the finished entries, including placeholders for addresses that failed, and
 * AvatarLoadingInProgress holds checksums of addresses being fetched, so that one address is not
 * fetched twice at once. A scene change stops the routines and empties both lists, sparing the
 * entry of the player's own avatar. The settings panel at the end edits the avatar address and the
 * download preference that the cache consults.
 */
#include "game/core/SpriteDatabase.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <stdexcept>

#include "base/Files.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Text.h"
#include "engine/content/Preferences.h"
#include "engine/content/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/core/AccountProcess.h"
#include "game/core/GamemodeDB.h"
#include "game/core/MonoExtensions.h"
#include "game/core/SaveController.h"
#include "game/core/SaveData.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "platform/web/WebRequest.h"

namespace vantrel {

namespace {

constexpr const char* LoadAvatarsKey = "LoadAvatars";

// An empty path gives a null picture without asking Texture, so content may leave a picture out.
Sprite Picture(const std::string& path) {
    return path.empty() ? nullptr : Texture::Load(path);
}

const char* ShapeName(IconType icon) {
    switch (icon) {
        case IconType::Scale2x1:
            return "Scale2x1";
        case IconType::Scale1x2:
            return "Scale1x2";
        case IconType::Scale1x1:
            return "Scale1x1";
    }
    // Reached only by a value outside the three shapes; GetDefaultAvatar falls back to 1x2 in the
    // same way.
    return "Scale1x2";
}

// True only when the whole text is a decimal number that fits 64 bits: "76561" passes, "12a" stops
// at the letter and fails, and a number of 21 digits overflows and fails. The avatar look-ups that
// may start a load answer such text with a default picture instead of fetching it.
bool IsNumericId(const std::string& url) {
    if (url.empty()) return false;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(url.data(), url.data() + url.size(), value);
    return error == std::errc() && end == url.data() + url.size();
}

/// A web request seen through the cache's narrow view of it.
class WebPicture : public PictureRequest {
public:
    // The request starts on construction, and the shared pointer keeps it alive while a routine
    // polls it over many frames.
    explicit WebPicture(const std::string& address) : request_(web::WebRequest::Start(address)) {}
    bool IsDone() const override { return request_->IsDone(); }
    bool Ok() const override { return request_->Result() == web::WebResult::Success; }
    std::string Body() const override { return request_->Body(); }
    std::string Error() const override { return request_->Error(); }

private:
    std::shared_ptr<web::WebRequest> request_;
};

/// A local picture: read at once, reported from the next frame on, as a download would be.
class FilePicture : public PictureRequest {
public:
    explicit FilePicture(const std::string& path) {
        if (auto bytes = Files::ReadFile(path)) {
            ok_ = true;
            body_ = std::move(*bytes);
        } else {
            error_ = "Cannot read " + path;
        }
    }
    // The constructor has already read the file or noted the error, so there is nothing to wait
    // for. The delay of one frame comes from LoadImageFromFile.
    bool IsDone() const override { return true; }
    bool Ok() const override { return ok_; }
    std::string Body() const override { return body_; }
    std::string Error() const override { return error_; }

private:
    bool ok_ = false;
    std::string body_, error_;
};

std::shared_ptr<PictureRequest> StartDownload(const std::string& address) {
    // A Download function, when set, replaces the web request altogether, so pictures can be
    // supplied without a network.
    if (SpriteDatabase::Download) return SpriteDatabase::Download(address);
    return std::make_shared<WebPicture>(address);
}

/// Decodes a downloaded picture; none when the bytes are not one.
std::shared_ptr<Texture> DecodePicture(const std::string& body, std::string& error) {
    // The error text is passed through so that Finish can log why the bytes were refused, even
    // though the request itself succeeded.
    Bitmap picture = Bitmap::Decode(std::vector<uint8_t>(body.begin(), body.end()), error);
    if (picture.Empty()) return nullptr;
    return Texture::FromBitmap(picture, false, false);
}

}  // namespace

const std::vector<RecordMember<SpriteData>>& SpriteData::Members() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const std::vector<RecordMember<SpriteData>> members = {
        Member("ItemName", &SpriteData::ItemName),
        Member("SkinName", &SpriteData::SkinName),
        Member("Icon", &SpriteData::Icon),
    };
    return members;
}

Sprite SpriteData::IconSprite() const {
    return Picture(Icon);
}

const std::vector<RecordMember<ItemQualityBackground>>& ItemQualityBackground::Members() {
    static const std::vector<RecordMember<ItemQualityBackground>> members = {
        Member("Quality", &ItemQualityBackground::Quality),
        Member("Background", &ItemQualityBackground::Background),
    };
    return members;
}

Sprite ItemQualityBackground::BackgroundSprite() const {
    return Picture(Background);
}

const std::vector<RecordMember<LevelInDB>>& LevelInDB::Members() {
    static const std::vector<RecordMember<LevelInDB>> members = {
        Member("Icon", &LevelInDB::Icon),
        Member("FullName", &LevelInDB::FullName),
    };
    return members;
}

Sprite LevelInDB::IconSprite() const {
    return Picture(Icon);
}

// An entry with a sprite only, used for placeholders; Avatar stays empty. The sum is taken from
// the member url because address has been moved from by then, so url must stay declared before
// urlSum.
SpriteDatabase::AvatarDatabase::AvatarDatabase(std::string address, Sprite sprite)
    : url(std::move(address)), urlSum(ExtendMethods::CalculateSum(url)), AvatarSprite(std::move(sprite)) {}

// The unnamed int only tells this constructor from the one above. Sprite and texture are the same
// picture here: texture is copied into Avatar and then moved into AvatarSprite, so Avatar must
// stay declared first.
SpriteDatabase::AvatarDatabase::AvatarDatabase(std::string address, std::shared_ptr<Texture> texture, int)
    : url(std::move(address)),
      urlSum(ExtendMethods::CalculateSum(url)),
      Avatar(texture),
      AvatarSprite(std::move(texture)) {}

void SpriteDatabase::Describe(Type<SpriteDatabase>& type) {
    type.Field("ItemSpriteDatabase", &SpriteDatabase::ItemSpriteDatabase);
    type.Field("ItemBackgroundDatabase", &SpriteDatabase::ItemBackgroundDatabase);
    type.Field("LevelDB", &SpriteDatabase::LevelDB);
    // From here on content supplies paths, not pictures; OnAwake loads a picture from each path.
    type.Field("DefaultAvatar", &SpriteDatabase::defaultAvatarPath_);
    type.Field("DefaultAvatarTexture", &SpriteDatabase::defaultAvatarTexturePath_);
    type.Field("Default2x1", &SpriteDatabase::default2x1Path_);
    type.Field("Default1x2", &SpriteDatabase::default1x2Path_);
    type.Field("Default1x1", &SpriteDatabase::default1x1Path_);
    type.Field("Default2x1Texture", &SpriteDatabase::default2x1TexturePath_);
    type.Field("Default1x2Texture", &SpriteDatabase::default1x2TexturePath_);
    type.Field("Default1x1Texture", &SpriteDatabase::default1x1TexturePath_);
    type.State("ReceivedAvatars", &SpriteDatabase::ReceivedAvatars);
}

void SpriteDatabase::OnAwake() {
    // A second database, for instance from a scene loaded again, removes its own object and
    // returns before it loads pictures or subscribes, so the first one keeps its cache.
    if (instance && instance.Get() != this) {
        Runtime::Get().Destroy(Owner());
        return;
    }
    instance = Ref<SpriteDatabase>(this);
    // Pictures named in the content; a test may have set them already.
    auto load = [](Sprite& picture, const std::string& path) {
        if (!picture) picture = Picture(path);
    };
    load(DefaultAvatar, defaultAvatarPath_);
    load(DefaultAvatarTexture, defaultAvatarTexturePath_);
    load(Default2x1, default2x1Path_);
    load(Default1x2, default1x2Path_);
    load(Default1x1, default1x1Path_);
    load(Default2x1Texture, default2x1TexturePath_);
    load(Default1x2Texture, default1x2TexturePath_);
    load(Default1x1Texture, default1x1TexturePath_);
    // Only an object without a parent is marked to survive scene changes here; one with a parent
    // is left to whatever holds it.
    if (Owner().GetTransform().Parent() == nullptr) Runtime::Get().KeepAcrossScenes(Owner());
    Runtime::Get().SceneChanged.Add(this, &SpriteDatabase::SceneChanged);
}

void SpriteDatabase::OnDestroy() {
    Runtime::Get().SceneChanged.RemoveAll(this);
    // A duplicate being destroyed also comes through here, and must not clear the reference to the
    // database in use.
    if (instance.Get() == this) instance = {};
}

Sprite SpriteDatabase::DefaultLoadingScreen() const {
    if (Window* window = Window::Current()) return DefaultLoadingScreen(window->Width(), window->Height());
    // Without a window there is no shape to compare, so the wide picture is taken.
    return Default2x1;
}

Sprite SpriteDatabase::DefaultLoadingScreen(int width, int height) const {
    // Compares the sides only: 1920 by 1080 gives the 2x1 picture, 1080 by 1920 the 1x2 one, and
    // equal sides the 1x1 one.
    if (width == height) return Default1x1;
    return width > height ? Default2x1 : Default1x2;
}

bool SpriteDatabase::LoadAvatars() {
    // The default of 1 means avatars are loaded until the player turns them off.
    return Preferences::GetInt(LoadAvatarsKey, 1) > 0;
}

void SpriteDatabase::SetLoadAvatars(bool on) {
    Preferences::SetInt(LoadAvatarsKey, on ? 1 : 0);
}

std::string SpriteDatabase::GetMyAvatarURL() {
    AccountProcess* provider = AccountProcess::Current();
    if (!provider || !provider->AvatarURLSupported()) return {};
    return provider->AvatarURL();
}

void SpriteDatabase::SetMyAvatarURL(const std::string& url) {
    // The profile held by the save controller comes first, and SaveData::Live is asked only when
    // that chain is broken. With neither, the address is not stored.
    SaveData* profile = nullptr;
    if (Virtual* v = Virtual::v.Get())
        if (SaveController* save = v->Save.Get()) profile = &save->Data;
    if (!profile) profile = SaveData::Live();
    if (profile) profile->AvatarURL = url;
}

Sprite SpriteDatabase::GetMyAvatar() {
    AccountProcess* provider = AccountProcess::Current();
    if (!provider) return DefaultAvatar;
    // A provider with addresses goes through the cache, so the first call may return the square
    // placeholder and a later one the real avatar. Other providers name a picture that is loaded
    // directly.
    if (provider->AvatarURLSupported())
        return FindOrStartLoadAvatarSprite(GetMyAvatarURL(), IconType::Scale1x1);
    Sprite own = Picture(provider->GetMyAvatar());
    return own ? own : DefaultAvatar;
}

// Matches on the checksum, not the text, and the first entry wins. The pointer leads into
// AvatarData, so finish with it before adding or removing entries.
const SpriteDatabase::AvatarDatabase* SpriteDatabase::Find(uint64_t sum) const {
    for (const AvatarDatabase& entry : AvatarData)
        if (entry.urlSum == sum) return &entry;
    return nullptr;
}

bool SpriteDatabase::Loading(uint64_t sum) const {
    return std::find(AvatarLoadingInProgress.begin(), AvatarLoadingInProgress.end(), sum) !=
           AvatarLoadingInProgress.end();
}

Sprite SpriteDatabase::FindOrStartLoadAvatarSprite(const std::string& url, IconType icon) {
    if (IsNumericId(url)) return GetDefaultAvatar(icon);
    return FindOrStartLoadSprite(url, icon);
}

Sprite SpriteDatabase::FindOrStartLoadAvatarSprite(uint64_t, IconType icon) const {
    return GetDefaultAvatar(icon);
}

std::shared_ptr<Texture> SpriteDatabase::FindOrStartLoadAvatarTexture(const std::string& url, IconType icon) {
    // A numeric id gets the general avatar texture whatever shape was asked for; the shape counts
    // only for the placeholder of a real address.
    if (IsNumericId(url)) return DefaultAvatarTexture;
    if (const AvatarDatabase* hit = Find(ExtendMethods::CalculateSum(url))) return hit->Avatar;
    StartLoadAvatar(url, icon);
    return GetDefaultAvatarTexture(icon);
}

std::shared_ptr<Texture> SpriteDatabase::FindOrStartLoadAvatarTexture(uint64_t) const {
    return DefaultAvatarTexture;
}

// Meant to be called again: the first call misses, starts a load and returns the placeholder;
// calls during the load return it too, as Begin ignores an address in progress; once Finish has
// added the entry, the first line answers.
Sprite SpriteDatabase::FindOrStartLoadSprite(const std::string& url, IconType icon) {
    if (const AvatarDatabase* hit = Find(ExtendMethods::CalculateSum(url))) return hit->AvatarSprite;
    StartLoadAvatar(url, icon);
    return GetDefaultAvatar(icon);
}

Sprite SpriteDatabase::FindOrStartLoadSpriteFromFile(const std::string& filePath, IconType icon) {
    // The prefix lets files share one cache with web addresses without clashing, and
    // LoadImageFromFile strips it again. RemoveAvatar needs the prefixed form as well, since that
    // is what the entry stores.
    const std::string key = "file://" + filePath;
    if (const AvatarDatabase* hit = Find(ExtendMethods::CalculateSum(key))) return hit->AvatarSprite;
    StartLoadImageFromFile(key, icon);
    return GetDefaultAvatar(icon);
}

// Only looks: a miss returns the default avatar and starts nothing, which is why this can be
// const.
Sprite SpriteDatabase::FindAvatarSprite(const std::string& url) const {
    const AvatarDatabase* hit = Find(ExtendMethods::CalculateSum(url));
    return hit ? hit->AvatarSprite : DefaultAvatar;
}

std::shared_ptr<Texture> SpriteDatabase::FindAvatarTexture(const std::string& url) const {
    const AvatarDatabase* hit = Find(ExtendMethods::CalculateSum(url));
    return hit ? hit->Avatar : DefaultAvatarTexture;
}

Sprite SpriteDatabase::GetDefaultAvatar(IconType icon) const {
    if (icon == IconType::Scale2x1) return Default2x1;
    if (icon == IconType::Scale1x1) return Default1x1;
    return Default1x2;
}

std::shared_ptr<Texture> SpriteDatabase::GetDefaultAvatarTexture(IconType icon) const {
    if (icon == IconType::Scale2x1) return Default2x1Texture;
    if (icon == IconType::Scale1x1) return Default1x1Texture;
    return Default1x2Texture;
}

void SpriteDatabase::StartLoadAvatar(const std::string& URL, IconType icon) {
    Log::Debug("Start load avatar {} {}", URL, ShapeName(icon));
    Begin(URL, icon, false);
}

void SpriteDatabase::StartLoadImageFromFile(const std::string& Path, IconType icon) {
    Log::Debug("Start icon avatar {} {}", Path, ShapeName(icon));
    Begin(Path, icon, true);
}

// The look-ups above come here only after a miss in AvatarData, so this checks just the loads
// still running. The sum must be made from the same key that the look-ups use, or the finished
// picture would not be found.
void SpriteDatabase::Begin(const std::string& key, IconType icon, bool file) {
    if (LoadAvatars()) {
        const uint64_t sum = ExtendMethods::CalculateSum(key);
        if (Loading(sum)) return;
        if (file)
            StartRoutine(&SpriteDatabase::LoadImageFromFile, key, icon);
        else
            StartRoutine(&SpriteDatabase::LoadAvatar, key, icon);
        AvatarLoadingInProgress.push_back(sum);
        return;
    }
    // Downloads are off: the address shows the plain avatar until the next scene change.
    Log::Debug("Avatar added {}", ShapeName(icon));
    AvatarData.emplace_back(key, DefaultAvatar);
}

bool SpriteDatabase::IsDownloadableAddress(const std::string& url) {
    return web::IsAbsoluteUrl(url) && !web::SchemeOf(url).empty();
}

// The address is taken by value because the routine runs on over later frames, when the caller's
// string may be gone.
Routine SpriteDatabase::LoadAvatar(std::string url, IconType icon) {
    const bool good = IsDownloadableAddress(url);
    Log::Debug("Avatar url good: {} {}", good ? "True" : "False", ShapeName(icon));
    // The placeholder is chosen now, so a failure leaves the address with the shape that was first
    // asked for.
    const Sprite fallback = GetDefaultAvatar(icon);
    // An offline device asks nothing: the address keeps its fallback until the next clearing.
    if (!good || !web::DeviceReachable()) {
        Failed(url, fallback);
        co_return;
    }
    // The picture is asked for over https, while url keeps the caller's spelling, because that is
    // what later look-ups and the in-progress sum are based on.
    const std::string requestUrl = Replace(url, "http://", "https://");
    std::shared_ptr<PictureRequest> request = StartDownload(requestUrl);
    while (!request->IsDone()) co_await NextFrame();
    Finish(url, requestUrl, *request, fallback);
}

Routine SpriteDatabase::LoadImageFromFile(std::string key, IconType icon) {
    const Sprite fallback = GetDefaultAvatar(icon);
    const std::string path = key.substr(std::string_view("file://").size());
    std::shared_ptr<PictureRequest> request = std::make_shared<FilePicture>(path);
    // Waiting a frame lets Begin note the sum before Finish erases it; FilePicture is done at
    // once, so the loop below does not wait for it.
    co_await NextFrame();
    while (!request->IsDone()) co_await NextFrame();
    Finish(key, key, *request, fallback);
}

void SpriteDatabase::Finish(const std::string& url, const std::string& requestUrl,
                            const PictureRequest& request, const Sprite& fallback) {
    // Taken off the list whatever the outcome. From here the AvatarData entry added on either path
    // is what prevents another load.
    std::erase(AvatarLoadingInProgress, ExtendMethods::CalculateSum(url));
    std::string error = request.Error();
    std::shared_ptr<Texture> texture;
    if (request.Ok()) texture = DecodePicture(request.Body(), error);
    // Covers a failed request as well as bytes that are no picture. The placeholder is stored
    // under the address, so it is not fetched again until the entry is removed or the cache is
    // cleared.
    if (!texture) {
        AvatarData.emplace_back(url, fallback);
        if (url != GetMyAvatarURL()) OnError.Raise(url, SpriteLoadingError::WrongURL);
        Log::Debug("Avatar not loaded {}", error);
        return;
    }
    AvatarData.emplace_back(url, texture, 0);
    ReceivedAvatars.push_back(url);
    // When the scheme was changed, the same texture is stored a second time under the https form,
    // so a look-up with either spelling hits.
    if (requestUrl != url) {
        AvatarData.emplace_back(requestUrl, texture, 0);
        ReceivedAvatars.push_back(requestUrl);
    }
    Log::Debug("Avatar loaded");
}

void SpriteDatabase::Failed(const std::string& url, const Sprite& fallback) {
    // The sum stays in the in-progress list until the next clearing, so the address is not tried again.
    AvatarData.emplace_back(url, fallback);
    if (url != GetMyAvatarURL()) OnError.Raise(url, SpriteLoadingError::WrongURL);
}

// Compares the text itself, not the sum, and drops the first match only.
void SpriteDatabase::RemoveAvatar(const std::string& url) {
    auto it = std::find_if(AvatarData.begin(), AvatarData.end(),
                           [&](const AvatarDatabase& entry) { return entry.url == url; });
    if (it != AvatarData.end()) AvatarData.erase(it);
    std::erase(ReceivedAvatars, url);
}

// Running routines are not stopped here; one that finished later would add its entry to the
// emptied lists. SceneChanged therefore stops them first.
void SpriteDatabase::ClearDatabase() {
    AvatarData.clear();
    AvatarLoadingInProgress.clear();
    ReceivedAvatars.clear();
}

Sprite SpriteDatabase::ReadAddonSpriteOnDisk(const std::string&, const std::string&,
                                             IconType DefaultType) const {
    return GetDefaultAvatar(DefaultType);
}

SpriteData SpriteDatabase::FindItemSprite(const std::string& ItemName, const std::string& SkinName) const {
    for (const SpriteData& data : ItemSpriteDatabase)
        if (data.ItemName == ItemName && data.SkinName == SkinName) return data;
    // A miss still returns a record carrying the names asked for, with Icon left at its default,
    // so the caller need not test a pointer.
    SpriteData missing;
    missing.ItemName = ItemName;
    missing.SkinName = SkinName;
    return missing;
}

ItemQualityBackground SpriteDatabase::FindBackground(WeaponQualityType quality) const {
    for (const ItemQualityBackground& background : ItemBackgroundDatabase)
        if (background.Quality == quality) return background;
    return {};
}

Sprite SpriteDatabase::RandomMenuLoadingScreen() {
    Sprite picture;
    // The throws inside act as jumps to the handler: no modes, a mode without maps or a failure in
    // the calls all end in a null picture, which the default loading screen then replaces. The
    // result is null when there is no database either.
    try {
        const std::vector<GamemodeDB*>& modes = Virtual::Gamemodes();
        if (modes.empty()) throw std::out_of_range("no game modes");
        const GamemodeDB* mode =
            modes[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(modes.size())))];
        if (!mode || mode->Maps.empty()) throw std::out_of_range("a mode without maps");
        const auto& map =
            mode->Maps[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(mode->Maps.size())))];
        picture = map.Icon2x1_Blured();
    } catch (const std::exception&) {
        picture = nullptr;
    }
    if (!picture && instance) picture = instance->DefaultLoadingScreen();
    return picture;
}

void SpriteDatabase::SceneChanged(const std::string&) {
    try {
        // Must come first, since a routine that went on would write into the cleared lists.
        // Stopped routines do not reach Finish, so their sums go only with ClearDatabase; without
        // that their addresses would count as loading for good.
        StopAllRoutines();
        const uint64_t own = ExtendMethods::CalculateSum(GetMyAvatarURL());
        std::optional<AvatarDatabase> kept;
        // Copied, not pointed to, because ClearDatabase destroys the entry that Find returns.
        if (const AvatarDatabase* entry = Find(own)) kept = *entry;
        ClearDatabase();
        if (kept) AvatarData.push_back(std::move(*kept));
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
    // Runs last, when the cache has let go of its textures, and outside the try block, so it
    // happens after an error too.
    Resources::UnloadUnused();
}

void ChangeAvatarURL::Describe(Type<ChangeAvatarURL>& type) {
    type.Field("URL", &ChangeAvatarURL::URL).Required();
    type.Field("LoadAvatars", &ChangeAvatarURL::LoadAvatars).Required();
    type.Field("Error_WrongURL", &ChangeAvatarURL::Error_WrongURL).Required();
    type.Field("Error_WrondSize", &ChangeAvatarURL::Error_WrondSize).Required();
    type.Action("ChangeLoadAvatars", &ChangeAvatarURL::ChangeLoadAvatars);
    type.Action("URL_Replace", &ChangeAvatarURL::URL_Replace);
    type.Action("CloseError", &ChangeAvatarURL::CloseError);
}

void ChangeAvatarURL::OnAwake() {
    if (SpriteDatabase* cache = SpriteDatabase::instance.Get())
        cache->OnError.Add(this, &ChangeAvatarURL::CatchError);
    CloseError();
    if (URL) URL->SetText(SpriteDatabase::GetMyAvatarURL());
    if (LoadAvatars) {
        // The toggle is set without notice and before the listener is added, so showing the stored
        // preference does not write it again.
        LoadAvatars->SetIsOnWithoutNotify(SpriteDatabase::LoadAvatars());
        LoadAvatars->OnValueChanged.Add(this, &ChangeAvatarURL::ChangeLoadAvatars);
    }
    if (URL) URL->OnEndEdit.Add(this, &ChangeAvatarURL::URL_Replace);
}

void ChangeAvatarURL::OnDestroy() {
    // The cache can outlive the scene this panel belongs to, so a listener left behind would be
    // called on a destroyed object.
    if (SpriteDatabase* cache = SpriteDatabase::instance.Get()) cache->OnError.RemoveAll(this);
}

void ChangeAvatarURL::ChangeLoadAvatars(bool v) {
    SpriteDatabase::SetLoadAvatars(v);
}

void ChangeAvatarURL::URL_Replace(const std::string& newURL) {
    // Entering an address also turns loading on, since Begin would otherwise store the plain
    // avatar for it. The toggle is then set without notice, as the preference is already written.
    SpriteDatabase::SetLoadAvatars(true);
    if (LoadAvatars) LoadAvatars->SetIsOnWithoutNotify(true);
    SpriteDatabase::SetMyAvatarURL(newURL);
}

void ChangeAvatarURL::CatchError(const std::string& url, SpriteLoadingError error) {
    if (ExtendMethods::CalculateSum(url) != ExtendMethods::CalculateSum(SpriteDatabase::GetMyAvatarURL()))
        return;
    if (error == SpriteLoadingError::WrongSize) {
        if (URL) URL->SetText({});
        if (Error_WrondSize) Error_WrondSize->SetActive(true);
    } else if (Error_WrongURL) {
        Error_WrongURL->SetActive(true);
    }
}

void ChangeAvatarURL::CloseError() {
    if (Error_WrongURL) Error_WrongURL->SetActive(false);
    if (Error_WrondSize) Error_WrondSize->SetActive(false);
}

}  // namespace vantrel
