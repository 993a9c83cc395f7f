/*
 * Maps the system language to a code, finds that code's index in Langs and takes the entry at the
 * same index of Text. Creation, or an earlier read of LastText, looks up the target on the owner
 * and makes the choice; OldLang then makes further calls do nothing until the language changes.
 * Langs and Text are parallel lists, so reordering one without the other shows the wrong language.
 */
#include "game/core/Translator.h"

#include "base/Text.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/WorldText.h"

namespace vantrel {

void Translator::Describe(Type<Translator>& type) {
    type.Field("Langs", &Translator::Langs);
    type.Field("Text", &Translator::Text);
    type.Field("AutoBig", &Translator::AutoBig);
    type.Field("HasUnicalWordID", &Translator::HasUnicalWordID);
    type.Field("UnicalWordID", &Translator::UnicalWordID);
    type.Field("UpdateTime", &Translator::UpdateTime);
    type.Field("UseAutoUpdate", &Translator::UseAutoUpdate);
    type.Field("Txt2", &Translator::Txt2);
    type.State("lastText", &Translator::lastText);
    type.State("OldLang", &Translator::OldLang);
}

const std::vector<std::string>& Translator::AllLangs() {
    static const std::vector<std::string> langs = {
        "en", "ru", "sq", "ar", "hy", "az", "af", "eu", "be", "bg", "bs", "cy", "vi", "hu", "ht", "gl",
        "nl", "el", "ka", "da", "he", "id", "ga", "it", "is", "es", "ca", "kk", "ky", "zh", "ko", "la",
        "lv", "lt", "mg", "ms", "mt", "mk", "mn", "de", "no", "fa", "pl", "pt", "ro", "sr", "sk", "sl",
        "sw", "tg", "th", "tl", "tt", "tr", "uz", "uk", "fi", "fr", "hr", "cs", "sv", "et", "ja"};
    return langs;
}

// The system language must equal a code once lowercased, so "DE" gives "de", while "uk" is not in
// this list and gives "en".
std::string Translator::GameLang() {
    const std::string system = ToLower(Application::SystemLanguage());
    for (const char* code : {"zh", "fr", "de", "it", "ja", "ko", "pt", "ru", "es"})
        if (system == code) return code;
    return "en";
}

std::string Translator::SteamLangToLocal(const std::string& langSteam) {
    return ToLower(langSteam) == "russian" ? "ru" : "en";
}

const std::string& Translator::LastText() {
    if (!Awaked) Create();
    return lastText;
}

void Translator::Create() {
    if (Awaked) return;
    Label* label = Owner().GetComponent<Label>();
    Txt = label;
    Show = label != nullptr;
    // The input field is looked up only when there is no label, so the text goes to one of the
    // two, never both.
    if (!label) Field = Owner().GetComponent<InputField>();
    // Set before the choice, so a later OnAwake or LastText does not repeat the set-up.
    Awaked = true;
    AutoUpdate();
}

void Translator::Choose() {
    const std::string lang = GameLang();
    // A text given through SetLastText therefore survives later calls while the language stays the
    // same.
    if (lang == OldLang) return;
    for (std::size_t i = 0; i < Langs.size(); ++i) {
        if (Langs[i] != lang) continue;
        // A list shorter than the language's index falls back to its first (English) entry rather
        // than leaving the text unset on most devices.
        const std::size_t at = i < Text.size() ? i : 0;
        // With the default 23 entries, "ru" (index 1) has its own text, but "de" (index 39) lies
        // past the end and takes entry 0. An empty list gives an empty string.
        lastText = at < Text.size() ? Text[at] : std::string();
        if (AutoBig) lastText = ToUpper(lastText);
        if (Show && Txt) Txt->SetText(lastText);
        if (InputField* field = Field.Get()) field->SetPlaceholder(lastText);
        // Recorded only after a match; if Langs lacks the language, lastText is unchanged and the
        // next call searches again.
        OldLang = lang;
        return;
    }
}

void Translator::AutoUpdate() {
    Choose();
    SetEnabled(false);
}

void Translator::AutoUpdate1() {
    Choose();
}

}  // namespace vantrel
