#pragma once
// What makes the main menu feel alive: slowly growing background pictures that cross-fade, a greeting
// by the time of day, the level and its progress, the version, a ticker, a layout setter, the
// tutorial page and a once-a-day store popup.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Math.h"
#include "game/core/RecordTraits.h"
#include "game/menu/MenuBaseScript.h"

namespace vantrel {

class SceneObject;
class Panel;
class Texture;
class Label;
class RectTransform;
class CanvasGroup;
class Translator;
class MenuSwitcher;
class UI_SelectBase;
class BackgroundController;

/// Grows its layer's picture and fades it in and out.
class ResizeBackground : public Component {
public:
    static void Describe(Type<ResizeBackground>& type);
    Ref<SceneObject> All;
    Ref<RectTransform> RTransform;
    int32_t Speed = 10;
    Ref<CanvasGroup> Group;
    float Limit = 100;
    Ref<vantrel::BackgroundController> BackgroundController;
    /// Runs the fades, so that a fade goes on after its layer is hidden.
    Ref<vantrel::BackgroundController> StaticMono;
    bool Actived = false;
    Vector3 size{};

    void ResetSize();
    void PrepareShow();
    void PrepareHide();

private:
    void OnUpdate() override;
};

/// One background picture.
struct BackgroundContainer {
    static const std::vector<RecordMember<BackgroundContainer>>& Members();
    std::string Path;
    /// The picture, loaded through the resource cache on first use and kept.
    std::shared_ptr<Texture> GetSprite();

private:
    std::shared_ptr<Texture> sprite_;
};

/// One picture layer.
struct BackgroundData {
    static const std::vector<RecordMember<BackgroundData>>& Members();
    Ref<SceneObject> All;
    Ref<Panel> Image;
    Ref<ResizeBackground> Resizer;
};

template <>
struct FieldTraits<BackgroundContainer> : RecordTraits<BackgroundContainer> {};
template <>
struct FieldTraits<BackgroundData> : RecordTraits<BackgroundData> {};

/// Cycles the menu's background pictures over its layers.
class BackgroundController : public Component {
public:
    static void Describe(Type<BackgroundController>& type);
    std::vector<BackgroundContainer> Container;
    std::vector<BackgroundData> BackgroundPool;
    int32_t currentBackgroundContainer = 0, currentBackgroundPool = 0;
    /// Pictures shown so far, for tests.
    int32_t Swaps = 0;

    void PrepareBackground(bool Wait);
    /// A random picture index other than `current` when there are two or more.
    static int32_t NextPicture(int32_t current, int32_t count, int32_t drawn);

private:
    void OnAwake() override;
};

/// "Good morning" and the rest by the device's hour, then the player's name.
class ShowTimeHelloPlayername : public Component {
public:
    static void Describe(Type<ShowTimeHelloPlayername>& type);
    Ref<Translator> Morning, Noon, Afrernoon, Evening, Night;
    Ref<Label> text;
    void DoUpdate();
    /// 0 night, 1 morning, 2 noon, 3 afternoon, 4 evening.
    static int GreetingOf(int hour);

private:
    void OnAwake() override;
};

/// The level badge: the level counted from 1 and the progress toward the next.
class ShowPlayerProgress : public MenuBaseScript {
public:
    static void Describe(Type<ShowPlayerProgress>& type);
    Ref<Panel> Progress;
    Ref<Label> Level;
    void TheMenuOpened() override;

private:
    void OnStart() override { TheMenuOpened(); }
};

/// The application's version and the data version.
class UI_Version : public Component {
public:
    static void Describe(Type<UI_Version>& type);
    Ref<Label> Version;

private:
    void OnAwake() override;
};

/// A text that scrolls sideways and wraps around.
class UI_ContinuousText : public Component {
public:
    static void Describe(Type<UI_ContinuousText>& type);
    Ref<RectTransform> rect;
    float ScrollSpeed = 1;

private:
    void OnLateUpdate() override;
};

/// Sets a rectangle's anchors, position and size at start.
class UI_SetSize : public Component {
public:
    static void Describe(Type<UI_SetSize>& type);
    Ref<RectTransform> SetToThis;
    Vector2 AnchorMin{}, AnchorMax{1, 1}, AnchorPosition{}, SizeDelta{};

private:
    void OnStart() override;
};

/// The tutorial page: a mode list in mode order, and the tutorial scene of the chosen one.
class MenuTutorial : public MenuBaseScript {
public:
    static void Describe(Type<MenuTutorial>& type);
    Ref<vantrel::MenuSwitcher> MenuController;
    Ref<UI_SelectBase> TutorialList;
    void TheMenuOpened() override;
    void LoadTutorial();
    void CloseTutorial();
};

/// Once a day, after the tutorial, a popup with a button to a desktop store page.
class GetOnSteam : public Component {
public:
    static void Describe(Type<GetOnSteam>& type);
    Ref<SceneObject> All;
    std::string Key = "GetOnSteamLast";
    /// The store page, from the service settings.
    std::string URL;
    bool Showed = false;
    void Show();
    void Close();
    void Open();

private:
    void OnAwake() override;
    void OnUpdate() override;
};

/// A marker without behaviour.
class ActiveGuy : public Component {
public:
    static void Describe(Type<ActiveGuy>&) {}
};

/// A marker without behaviour.
class ImageTest : public Component {
public:
    static void Describe(Type<ImageTest>&) {}
};

}  // namespace vantrel
