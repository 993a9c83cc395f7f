#pragma once
// The process-wide source of pictures: item icons by item and skin, quality backgrounds, level icons,
// default pictures per icon shape, and a cache of avatars downloaded from web addresses or read from
// local files. A request gives the cached picture at once, or a default while the download runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/core/AppearanceDB.h"
#include "game/core/RecordTraits.h"

namespace vantrel {

class Texture;
class Translator;
class InputField;
class Toggle;

enum class IconType : int32_t { Scale2x1 = 0, Scale1x2 = 1, Scale1x1 = 2 };
enum class SpriteLoadingError : int32_t { WrongURL = 0, WrongSize = 1 };

/// A picture as the interface draws it; the designers name it by content path.
using Sprite = std::shared_ptr<Texture>;

/// The icon of one item in one skin.
struct SpriteData {
    static const std::vector<RecordMember<SpriteData>>& Members();
    std::string ItemName;
    std::string SkinName;
    std::string Icon;  ///< content path; empty for a record made by a failed look-up
    /// The picture, or none when the record has no icon.
    Sprite IconSprite() const;
};

/// The background shown behind items of one quality.
struct ItemQualityBackground {
    static const std::vector<RecordMember<ItemQualityBackground>>& Members();
    WeaponQualityType Quality = WeaponQualityType::Standard;
    std::string Background;  ///< content path
    Sprite BackgroundSprite() const;
};

/// The icon and shown name of one player level.
struct LevelInDB {
    static const std::vector<RecordMember<LevelInDB>>& Members();
    std::string Icon;  ///< content path
    Ref<Translator> FullName;
    Sprite IconSprite() const;
};

template <>
struct FieldTraits<SpriteData> : RecordTraits<SpriteData> {};
template <>
struct FieldTraits<ItemQualityBackground> : RecordTraits<ItemQualityBackground> {};
template <>
struct FieldTraits<LevelInDB> : RecordTraits<LevelInDB> {};

/// One picture in flight: the web request, or a file read that finishes at the next frame.
class PictureRequest {
public:
    virtual ~PictureRequest() = default;
    virtual bool IsDone() const = 0;
    virtual bool Ok() const = 0;
    virtual std::string Body() const = 0;
    virtual std::string Error() const = 0;
};

/// The picture and avatar cache; one lives for the process.
class SpriteDatabase : public Component {
public:
    static void Describe(Type<SpriteDatabase>& type);

    /// One cached picture, keyed by the sum of its address.
    struct AvatarDatabase {
        AvatarDatabase(std::string url, Sprite sprite);
        AvatarDatabase(std::string url, std::shared_ptr<Texture> texture, int);
        std::string url;
        uint64_t urlSum = 0;
        std::shared_ptr<Texture> Avatar;  ///< none when the entry holds only a default picture
        Sprite AvatarSprite;
    };

    static inline Ref<SpriteDatabase> instance;

    std::vector<SpriteData> ItemSpriteDatabase;
    std::vector<ItemQualityBackground> ItemBackgroundDatabase;
    std::vector<LevelInDB> LevelDB;
    Sprite DefaultAvatar;
    std::shared_ptr<Texture> DefaultAvatarTexture;
    Sprite Default2x1, Default1x2, Default1x1;
    std::shared_ptr<Texture> Default2x1Texture, Default1x2Texture, Default1x1Texture;

    std::vector<AvatarDatabase> AvatarData;
    std::vector<uint64_t> AvatarLoadingInProgress;
    /// The addresses of the cache whose own picture arrived; the others show the plain avatar.
    std::vector<std::string> ReceivedAvatars;
    Event<const std::string&, SpriteLoadingError> OnError;

    /// Starts a download of an address; tests put their own in its place.
    static inline std::function<std::shared_ptr<PictureRequest>(const std::string& address)> Download;

    /// By the shape of the current window (a wide one when there is none).
    Sprite DefaultLoadingScreen() const;
    Sprite DefaultLoadingScreen(int width, int height) const;

    static bool LoadAvatars();
    static void SetLoadAvatars(bool on);
    static std::string GetMyAvatarURL();
    static void SetMyAvatarURL(const std::string& url);
    Sprite GetMyAvatar();

    Sprite FindOrStartLoadAvatarSprite(const std::string& url, IconType icon);
    Sprite FindOrStartLoadAvatarSprite(uint64_t id, IconType icon) const;
    std::shared_ptr<Texture> FindOrStartLoadAvatarTexture(const std::string& url, IconType icon);
    std::shared_ptr<Texture> FindOrStartLoadAvatarTexture(uint64_t id) const;
    Sprite FindOrStartLoadSprite(const std::string& url, IconType icon);
    Sprite FindOrStartLoadSpriteFromFile(const std::string& filePath, IconType icon);
    Sprite FindAvatarSprite(const std::string& url) const;
    std::shared_ptr<Texture> FindAvatarTexture(const std::string& url) const;
    Sprite GetDefaultAvatar(IconType icon) const;
    std::shared_ptr<Texture> GetDefaultAvatarTexture(IconType icon) const;
    void StartLoadAvatar(const std::string& URL, IconType icon);
    void StartLoadImageFromFile(const std::string& Path, IconType icon);
    void RemoveAvatar(const std::string& url);
    void ClearDatabase();
    /// Reads nothing: workshop pictures are not kept on this device.
    Sprite ReadAddonSpriteOnDisk(const std::string& File, const std::string& FileID,
                                 IconType DefaultType) const;
    SpriteData FindItemSprite(const std::string& ItemName, const std::string& SkinName) const;
    ItemQualityBackground FindBackground(WeaponQualityType quality) const;
    /// The blurred wide icon of a random map of a random mode, or the default loading picture.
    static Sprite RandomMenuLoadingScreen();

    /// Only web addresses are fetched; anything else (a file, another scheme) counts as a wrong one.
    static bool IsDownloadableAddress(const std::string& url);

private:
    void OnAwake() override;
    void OnDestroy() override;
    void SceneChanged(const std::string& scene);
    const AvatarDatabase* Find(uint64_t sum) const;
    bool Loading(uint64_t sum) const;
    void Begin(const std::string& key, IconType icon, bool file);
    Routine LoadAvatar(std::string url, IconType icon);
    Routine LoadImageFromFile(std::string key, IconType icon);
    /// Step 3 of both routines: the result of a finished request.
    void Finish(const std::string& url, const std::string& requestUrl, const PictureRequest& request,
                const Sprite& fallback);
    void Failed(const std::string& url, const Sprite& fallback);

    std::string defaultAvatarPath_, defaultAvatarTexturePath_;
    std::string default2x1Path_, default1x2Path_, default1x1Path_;
    std::string default2x1TexturePath_, default1x2TexturePath_, default1x1TexturePath_;
};

/// The settings panel for the avatar address and the avatar-download switch.
class ChangeAvatarURL : public Component {
public:
    static void Describe(Type<ChangeAvatarURL>& type);

    Ref<InputField> URL;
    Ref<Toggle> LoadAvatars;
    Ref<SceneObject> Error_WrongURL;
    Ref<SceneObject> Error_WrondSize;

    void ChangeLoadAvatars(bool v);
    void URL_Replace(const std::string& newURL);
    /// Takes up only errors about the player's own address.
    void CatchError(const std::string& url, SpriteLoadingError error);
    void CloseError();

private:
    void OnAwake() override;
    void OnDestroy() override;
};

}  // namespace vantrel
