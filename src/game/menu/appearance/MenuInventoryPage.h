#pragma once
// Pieces that show the profile rather than change it: the inventory page of owned weapons, a
// character viewer turned between four views, and the player-count highlights of the lobby pages.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Math.h"
#include "game/core/AppearanceDB.h"
#include "game/menu/MenuBaseScript.h"

namespace vantrel {

class SceneObject;
class Transform;
class Panel;
class Label;
class Animator;
class Translator;
class ItemInInventory;
class ServerCreator;
class RandomRoom;

/// One cell of the inventory grid.
class MenuInventoryHelper : public Component {
public:
    static void Describe(Type<MenuInventoryHelper>& type);
    Ref<SceneObject> All;
    Ref<Panel> Icon, Background;
    Ref<Label> Name;
    int32_t ID = 0;
    Ref<class MenuInventoryPage> MenuInventoryPage;
    void Prepare(bool Enabled);
    void Prepare(bool Enabled, const std::string& IconPath, const std::string& BackgroundPath,
                 const std::string& Text, int32_t id);
    void Select();
};

/// The inventory sub-page: owned primary weapons, then secondary ones, each with its skin's quality.
class MenuInventoryPage : public MenuBaseScript {
public:
    static void Describe(Type<MenuInventoryPage>& type);
    std::vector<Ref<MenuInventoryHelper>> Pool;
    Ref<Transform> Parrent;
    Ref<MenuInventoryHelper> Preset;
    std::vector<AppearanceType> AppearanceDBs;
    Ref<SceneObject> InventoryInDevelopement;
    std::vector<std::shared_ptr<ItemInInventory>> UserInventory;

    void TheMenuOpened() override;
    /// Lists the owned weapons; an item that no catalogue holds is left out.
    void ReDraw();
    void Prepare(int howMuch);
    const MenuWeaponInfo* FindItemInfo(const std::string& ItemName) const;
    std::string FindBackground(int quality) const;
    void Selected(int ID);
    void HideInventoryInDevelopement();
    /// The number of cells shown after the last redraw.
    int32_t Shown = 0;
};

enum class ViewState : int32_t { frontView = 0, rightView = 1, LeftView = 2, backView = 3 };

/// Turns a character model between four views and fires its four animation triggers.
class UIManager : public Component {
public:
    static void Describe(Type<UIManager>& type);
    Ref<Transform> character;
    /// The model's animator; left empty where the model is swapped while shown, the triggers go to
    /// the animator found under `character` at the time.
    Ref<Animator> characterAnimator;
    Ref<Label> viewStatusText;
    std::string frontText = "Front View", backText = "Back View", rightText = "Right View",
                leftText = "Left View";
    /// The view names in the player's language; where one is given it takes the place of its string.
    Ref<Translator> frontTranslation, backTranslation, rightTranslation, leftTranslation;
    float frontYRotationValue = -18, backYRotationValue = 150, rightYRotationValue = 60,
          leftYRotationValue = -100;
    ViewState currentState = ViewState::frontView;

    void LeftArrow();
    void RightArrow();
    void TriggerIdle();
    void TriggerWalk();
    void TriggerRun();
    void TriggerBow();
    static ViewState Left(ViewState s);
    static ViewState Right(ViewState s);

private:
    void OnStart() override;
    void Show();
    void Trigger(const std::string& name);
    Quaternion characterFrontRotation, characterRightRotation, characterBackRotation, characterLeftRotation;
};

/// Lights a player-count button of the room creation page while its count is chosen.
class PlayerHighlight : public Component {
public:
    static void Describe(Type<PlayerHighlight>& type);
    Ref<Panel> Image;
    Ref<Label> Text;
    /// The button's picture when not chosen and when chosen; an empty name keeps the laid-out one.
    std::string NormalSprite, HightlightSprite;
    int32_t myValue = 16;
    Ref<ServerCreator> Creator;
    Color Normal{1, 1, 1, 1}, Hightlight{0, 0, 0, 1};

protected:
    void OnAwake() override { Refresh(); }
    void OnUpdate() override { Refresh(); }
    virtual int32_t Chosen() const;
    void Refresh();
};

/// The same for the quick-join page; its `Creator` is the quick-join page.
class PlayerHighlightRandom : public PlayerHighlight {
public:
    static void Describe(Type<PlayerHighlightRandom>& type);
    Ref<RandomRoom> RandomCreator;

protected:
    int32_t Chosen() const override;
};

}  // namespace vantrel
