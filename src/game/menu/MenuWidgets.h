#pragma once
// The menus' small kit: the grid selector with its cells and their colour feedback, the click sound,
// a start-up selection setter and a per-platform text enlarger.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace vantrel {

class AudioClip;
class AudioSource;
class Label;
class Panel;
class RectTransform;
class LayoutGroup;
class SceneObject;
class Texture;
class Transform;
class UI_SelectHelper;

/// One entry of a grid selector: a text and a picture, by content path or given.
struct UI_SelectContainer {
    UI_SelectContainer() = default;
    UI_SelectContainer(std::string text, std::shared_ptr<Texture> icon)
        : Text(std::move(text)), Icon(std::move(icon)) {}
    /// An entry whose picture is loaded later from `path`: the sprite database's wide placeholder until
    /// then.
    UI_SelectContainer(std::string text, std::string path);
    /// The loaded picture replaces the placeholder.
    void ImageLoaded(std::shared_ptr<Texture> texture);
    std::string Text;
    std::shared_ptr<Texture> Icon;
    std::string Path;
};

/// A grid of cells, made once from a template cell and reused; one cell is selected.
class UI_SelectBase : public Component {
public:
    static void Describe(Type<UI_SelectBase>& type);

    Ref<Transform> Parrent;
    Ref<UI_SelectHelper> Helper;
    /// Users fill a new list and replace the whole list.
    std::vector<UI_SelectContainer> ContainerPool;
    std::vector<Ref<UI_SelectHelper>> Pool;
    int CurrentSelected = 0;
    int HorizontalCount = 3;
    Ref<RectTransform> TransformHandle;
    /// The grid's cell and the gap between cells, for sizing the content area.
    Vector2 CellSize{100, 100};
    float Spacing = 8;
    /// The grid the cells sit in; it is given the cell size, spacing and columns above so that both agree.
    Ref<LayoutGroup> GridLayout;
    int ActiveCount = 0;
    Event<int> OnSelectChanged;

    virtual void Select(int id);
    /// Moves the highlight without raising OnSelectChanged.
    void SetSelectedWithoutNotify(int id) { CurrentSelected = id; }
    virtual void PrepareObject(int howMuch);
    /// Shows the cells for the entries now; also done after every frame.
    void Refresh();

private:
    void OnAwake() override;
    void OnLateUpdate() override { Refresh(); }
};

/// One cell of a grid selector.
class UI_SelectHelper : public Component {
public:
    static void Describe(Type<UI_SelectHelper>& type);
    Ref<Panel> Icon;
    Ref<Label> TextInfo;
    bool isActive = false, isSelected = false;
    Ref<SceneObject> All;
    Ref<UI_SelectBase> Selecter;
    Ref<RectTransform> MyRect;
    int MyID = 0;
    Event<bool, bool> OnUpdated;

    void SelectMe();
    void Prepare(int id) { MyID = id; }
    void DoUpdate(bool Active, bool Selected, const std::shared_ptr<Texture>& icon, const std::string& text);

private:
    /// The cell's own button selects it.
    void OnAwake() override;
};

enum class UI_SelectColorType : int32_t { Lerp = 0, Normal = 1 };

/// Fades a cell's picture or text between its normal and selected colours.
class UI_SelectColorBase : public Component {
public:
    static void Describe(Type<UI_SelectColorBase>& type);
    Ref<UI_SelectHelper> Helper;
    Color NormalColor{1, 1, 1, 1};
    Color SelectedColor{1, 0.92156863f, 0.015686275f, 1};
    UI_SelectColorType SelectType = UI_SelectColorType::Lerp;
    /// Seconds the fade takes.
    float LerpSpeed = 1;
    void DoUpdate(bool selected, bool active);
    Color Shown() const { return SavedColor; }

protected:
    virtual void Apply(Color color) = 0;
    virtual void SwapSprite(bool) {}

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    bool lastSelected = false, LerpEnded = true;
    float startTime = 0;
    Color SavedColor, LastColor, TargetColor;
};

/// The colour feedback on a cell's picture.
class UI_SelectImageColor : public UI_SelectColorBase {
public:
    static void Describe(Type<UI_SelectImageColor>& type);
    Ref<Panel> Image;
    std::string NormalSprite, SelectedSprite;
    bool SpriteSwapEnabled = false;

private:
    void Apply(Color color) override;
    void SwapSprite(bool selected) override;
};

/// The colour feedback on a cell's text.
class UI_SelectTextColor : public UI_SelectColorBase {
public:
    static void Describe(Type<UI_SelectTextColor>& type);
    Ref<Label> Text;

private:
    void Apply(Color color) override;
};

/// The scene's one click player.
class UI_ButtonSoundMain : public Component {
public:
    static void Describe(Type<UI_ButtonSoundMain>& type);
    static inline Ref<UI_ButtonSoundMain> instance;
    Ref<AudioClip> DefaultClick;
    Ref<AudioSource> Source;
    void DoClick();
    void DoClick(AudioClip* clip);

private:
    void OnAwake() override { instance = this; }
};

/// Plays the click when the button on its object is pressed.
class UI_ButtonSound : public Component {
public:
    static void Describe(Type<UI_ButtonSound>& type);
    bool useLocalSound = false;
    Ref<AudioClip> Clip;
    void OnClick();

private:
    void OnAwake() override;
};

/// Makes its object the selected control when the page starts: whatever held the selection lets it go,
/// then a typed line on the object takes the keys. The pointer-driven interface keeps no other
/// selection.
class UI_SelectableFix : public Component {
public:
    static void Describe(Type<UI_SelectableFix>& type);
    Ref<SceneObject> go;

private:
    void OnStart() override;
};

/// Whether a text breaks at its rectangle's width or runs on past it.
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };

/// Enlarges a text on the listed platforms: min(size x Power, MaxSize), and sets how it meets its
/// width. Texts always run on past their rectangle's height, so there is no vertical mode to set.
class UI_Text_Rescaler : public Component {
public:
    static void Describe(Type<UI_Text_Rescaler>& type);
    std::vector<int32_t> Platforms{1, 2};
    HorizontalWrapMode ScaleX = HorizontalWrapMode::Overflow;
    int Power = 3;
    int MaxSize = 30;
    static int Rescaled(int size, int power, int maxSize) {
        return size * power < maxSize ? size * power : maxSize;
    }

private:
    void OnAwake() override;
};

/// Prepares the golf pages of the menu before they are first shown, by creating their components while
/// they stay hidden: the new-course page, the continue panel and the page switcher, in that order.
class MenuPreloader : public Component {
public:
    static void Describe(Type<MenuPreloader>& type);
    Ref<SceneObject> MenuNewField, MenuContinue, MenuSingleplayer;

private:
    void OnAwake() override;
};

}  // namespace vantrel
