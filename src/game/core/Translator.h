#pragma once
// A text in up to 63 languages; it picks the device's language once and shows it on its own label.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace vantrel {

class InputField;
class Label;
class WorldText;

/// Holds one text in many languages, chooses the device's once, and writes it to the label beside it.
class Translator : public Component {
public:
    static void Describe(Type<Translator>& type);

    /// The 63 language codes, in the order every language list of the game follows.
    static const std::vector<std::string>& AllLangs();
    /// The code for the device's language: one of nine the game is translated for, else "en".
    static std::string GameLang();
    static std::string Lang() { return GameLang(); }
    static std::string SteamLang() { return GameLang(); }
    /// "ru" for "russian" in any case, else "en".
    static std::string SteamLangToLocal(const std::string& langSteam);

    /// The chosen text; the first read chooses it if the engine has not created the component yet.
    const std::string& LastText();
    void SetLastText(std::string text) { lastText = std::move(text); }

    /// Chooses and shows the text, then disables the component (it has no per-frame work).
    void AutoUpdate();
    void AutoUpdate1();

    std::vector<std::string> Langs = AllLangs();
    std::vector<std::string> Text = std::vector<std::string>(23);
    bool AutoBig = false;
    bool HasUnicalWordID = false;
    std::string UnicalWordID;
    float UpdateTime = 3;
    bool UseAutoUpdate = true;

private:
    void OnAwake() override { Create(); }
    void Create();
    void Choose();

    std::string lastText;
    bool Show = true;
    std::string OldLang;
    Ref<Label> Txt;
    /// A line of typed text with no label of its own gets the text as its hint.
    Ref<InputField> Field;
    /// A text in the world; kept for designers, never written.
    Ref<WorldText> Txt2;
    bool Awaked = false;
};

}  // namespace vantrel
