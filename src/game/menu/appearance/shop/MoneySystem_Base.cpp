/*
 * Runs the coin panel as one coroutine, StartShow, which credits a reward line to the profile,
 * counts the large total up over several frames, and then moves the line into a list of finished
 * rows. ShowMoneyInfo starts it and returns an estimated length at once. The rows live in Pool,
 * are cloned from the Default template by GeneratePool when too few exist, and are reused by later
 * shows. A row's CurrentActive flag marks it as taken, so it has to agree with the visibility of
 * its object.
 */
#include "game/menu/appearance/shop/MoneySystem_Base.h"

#include <cmath>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Preferences.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SaveController.h"
#include "game/core/Translator.h"

namespace vantrel {

void MoneySystem_Pool_Base::Describe(Type<MoneySystem_Pool_Base>& type) {
    type.Field("MoneyText", &MoneySystem_Pool_Base::MoneyText);
    type.Field("TextInfo", &MoneySystem_Pool_Base::TextInfo);
    type.Field("All", &MoneySystem_Pool_Base::All);
    type.State("CurrentActive", &MoneySystem_Pool_Base::CurrentActive);
}

void MoneySystem_Pool_Base::OnAwake() {
    CurrentActive = false;
    if (All) All->SetActive(false);
}

void MoneySystem_Pool_Base::Prepare(bool Active) {
    // Only a change of state reaches the object, so CurrentActive must match the real visibility
    // beforehand; otherwise a needed show or hide would be skipped.
    if (Active == CurrentActive) return;
    CurrentActive = Active;
    if (All) All->SetActive(Active);
}

void MoneySystem_Pool_Base::Prepare(bool Active, const std::string& Text, const std::string& Money) {
    GetTransform().SetAsFirstSibling();
    Prepare(Active);
    if (MoneyText) MoneyText->SetText(Money);
    if (TextInfo) TextInfo->SetText(Text);
}

void MoneySystem_Base::Describe(Type<MoneySystem_Base>& type) {
    type.Field("Default", &MoneySystem_Base::Default).Required();
    type.Field("Parrent", &MoneySystem_Base::Parrent);
    type.Field("All", &MoneySystem_Base::All).Required();
    type.Field("Main_MoneyCount", &MoneySystem_Base::Main_MoneyCount).Required();
    type.Field("Main_TextInfo", &MoneySystem_Base::Main_TextInfo);
    type.Field("Main_DescriptionInfo", &MoneySystem_Base::Main_DescriptionInfo);
    type.Field("AnimatorSystem", &MoneySystem_Base::AnimatorSystem);
    type.Field("Source", &MoneySystem_Base::Source);
    type.Field("ShowClip", &MoneySystem_Base::ShowClip);
    type.Field("ExitClip", &MoneySystem_Base::ExitClip);
    type.Field("MoneyAddClip", &MoneySystem_Base::MoneyAddClip);
    type.Field("EndMoneyAddClip", &MoneySystem_Base::EndMoneyAddClip);
    type.State("Pool", &MoneySystem_Base::Pool);
    type.State("Shown", &MoneySystem_Base::Shown);
    type.State("Credited", &MoneySystem_Base::Credited);
    type.Action("StopShowNaw", &MoneySystem_Base::StopShowNaw);
}

void MoneySystem_Base::OnAwake() {
    instance = this;
    if (All) All->SetActive(false);
    // Clip presence is recorded once, at wake; a clip assigned afterwards stays silent because the
    // Play methods test these flags first.
    HasShowClip = static_cast<bool>(ShowClip);
    HasExitClip = static_cast<bool>(ExitClip);
    HasMoneyAddClip = static_cast<bool>(MoneyAddClip);
    HasEndMoneyAddClip = static_cast<bool>(EndMoneyAddClip);
}

void MoneySystem_Base::OnDestroy() {
    // Another panel may have taken over the instance by now, and its registration must survive
    // this one's end.
    if (instance.Get() == this) instance = nullptr;
}

float MoneySystem_Base::ShowMoneyInfo(std::vector<MoneySystem_Text> VictoryTextList) {
    return ShowMoneyInfo(std::move(VictoryTextList), nullptr);
}

float MoneySystem_Base::ShowMoneyInfo(std::vector<MoneySystem_Text> VictoryTextList,
                                      std::function<void()> InvokeOnEnd) {
    // Taken before the list is moved away below. Three lines give 5 * 3 + 6 = 21 seconds. The
    // figure uses fixed numbers and not the wait fields, so changing those fields does not change
    // it.
    const float length = 5.0f * static_cast<float>(VictoryTextList.size()) + 1 + 4 + 1;
    // Started as a routine object, not by name, so StopShowNaw leaves it running.
    StartRoutine(StartShow(std::move(VictoryTextList), std::move(InvokeOnEnd)));
    return length;
}

void MoneySystem_Base::StopShowNaw() {
    StopRoutine(&MoneySystem_Base::StartShow);
    if (All) All->SetActive(false);
}

void MoneySystem_Base::UpdateMainMoneyShow(double money) {
    Shown = money;
    // The fraction is cut towards zero, not rounded: 12.9 is shown as 12.
    if (Main_MoneyCount) Main_MoneyCount->SetText(std::to_string(static_cast<long long>(std::trunc(money))));
}

// Adds up to howMuch hidden rows to Pool; a count of zero or less, or a missing template, adds
// none. The object cloned is the template's All when set, otherwise the object that carries the
// row component.
void MoneySystem_Base::GeneratePool(int howMuch) {
    MoneySystem_Pool_Base* row = Default.Get();
    if (!row) return;
    const SceneObject& source = row->All ? *row->All : row->Owner();
    // Without an explicit parent the copies become siblings of the template.
    Transform* parent = Parrent ? &Parrent->Owner().GetTransform() : source.GetTransform().Parent();
    for (int i = 0; i < howMuch; ++i) {
        SceneObject& made = Runtime::Get().Instantiate(source, parent);
        // A copy of the hidden template row would wake only when first shown, and its wake hides it
        // again: wake it now, which leaves it hidden until a line fills it.
        if (!made.ActiveSelf()) made.SetActive(true);
        made.GetTransform().SetLocalPosition({0, 0, 0});
        made.GetTransform().SetLocalRotation(Quaternion::Identity());
        made.GetTransform().SetLocalScale({1, 1, 1});
        MoneySystem_Pool_Base* copy = made.GetComponentInChildren<MoneySystem_Pool_Base>(true);
        if (!copy) continue;
        // The copy must switch its own whole object.
        copy->All = &made;
        // Synchronised first, because Prepare(false) does nothing when the flag already says
        // hidden.
        copy->CurrentActive = made.ActiveSelf();
        copy->Prepare(false);
        Pool.emplace_back(copy);
    }
}

std::string MoneySystem_Base::LineText(const Ref<Translator>& text) {
    return text ? text->LastText() : std::string();
}

// Both parameters are taken by value so that they live in the coroutine's frame; references would
// dangle once ShowMoneyInfo had returned. The component must outlive the show, since the routine
// uses its members after each wait.
Routine MoneySystem_Base::StartShow(std::vector<MoneySystem_Text> lines, std::function<void()> EndInvoke) {
    PlayShowSound();
    double counted = 0, total = 0;
    UpdateMainMoneyShow(0);
    if (All) All->SetActive(true);
    // Rows left from an earlier show are released here, which makes them free for
    // PrepareReadyInfo.
    for (auto& row : Pool)
        if (row) row->Prepare(false);
    if (Pool.size() < lines.size()) GeneratePool(static_cast<int>(lines.size() - Pool.size()));
    if (AnimatorSystem) AnimatorSystem->SetTrigger("Start");
    auto describe = [this](const MoneySystem_Text& line) {
        if (Main_TextInfo) Main_TextInfo->SetText(LineText(line.TextInfo));
        if (Main_DescriptionInfo && !line.Description.empty()) {
            // The upper bound is the list size, so an empty list is excluded by the test above.
            const auto pick = Random::Range(0, static_cast<int32_t>(line.Description.size()));
            Main_DescriptionInfo->SetText(LineText(line.Description[static_cast<std::size_t>(pick)]));
        }
    };
    if (!lines.empty()) describe(lines[0]);
    co_await Seconds(EnterWait);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const MoneySystem_Text line = lines[i];
        describe(line);
        // The whole amount is credited before the count-up starts, so the animation affects only
        // the number on show.
        SetPlayerCoins(PlayerCoins() + line.MoneyCount);
        Credited += line.MoneyCount;
        total += line.MoneyCount;
        // Each step is a quarter of the line per second, with the frame time read once for the
        // line. At 0.02 s a line of 100 moves by 0.5 a step, for about 200 steps or four seconds.
        // A zero amount or zero frame time gives step 0, and the test below then avoids dividing
        // by it.
        const double step = static_cast<double>(line.MoneyCount) * 0.25 * Time::DeltaTime();
        const long long steps = step == 0 ? 0 : static_cast<long long>(line.MoneyCount / step);
        const bool sound = MonoExtensions::GetBool("AddCoinSoundEnabled", true);
        for (long long k = 0; k < steps; ++k) {
            // The sound plays on steps 0, 10, 20 and so on, not on every frame.
            if (k % 10 == 0 && sound) PlayAddMoneySound();
            counted += step;
            UpdateMainMoneyShow(counted);
            co_await EndOfFrame();
        }
        // The whole steps fall short of the line by up to one step (more on a slow frame), so the
        // next line counts on from the total on show rather than from the steps' sum.
        counted = total;
        UpdateMainMoneyShow(total);
        if (sound) PlayEndMoneyAddSound();
        co_await Seconds(LineWait);
        // The last line stays in the main display, so three lines fill two rows.
        if (i + 1 < lines.size()) PrepareReadyInfo(line);
    }
    co_await Seconds(EndWait);
    PlayExitSound();
    if (AnimatorSystem) AnimatorSystem->SetTrigger("Stop");
    co_await Seconds(ExitWait);
    if (All) All->SetActive(false);
    if (EndInvoke) {
        // The callback is outside code; catching here keeps its standard exceptions from leaving
        // the routine. The panel is already hidden by then.
        try {
            EndInvoke();
        } catch (const std::exception& e) {
            Log::Error("MoneySystem_Base end action: {}", e.what());
        }
    }
}

void MoneySystem_Base::Play(AudioClip* clip) {
    if (clip && Source) Source->PlayOneShot(clip);
}

void MoneySystem_Base::PlayAddMoneySound() {
    if (HasMoneyAddClip) Play(MoneyAddClip.Get());
}
void MoneySystem_Base::PlayShowSound() {
    if (HasShowClip) Play(ShowClip.Get());
}
void MoneySystem_Base::PlayExitSound() {
    if (HasExitClip) Play(ExitClip.Get());
}
void MoneySystem_Base::PlayEndMoneyAddSound() {
    if (HasEndMoneyAddClip) Play(EndMoneyAddClip.Get());
}

void MoneySystem_Base::PrepareReadyInfo(const MoneySystem_Text& info) {
    // Takes the first hidden row; if none is free the line is not listed, though its coins are
    // already credited. Prepare puts the row on top, so the newest finished line comes first.
    for (auto& row : Pool) {
        MoneySystem_Pool_Base* r = row.Get();
        if (!r || r->CurrentActive) continue;
        r->Prepare(true, LineText(info.TextInfo),
                   std::to_string(static_cast<long long>(std::trunc(info.MoneyCount))));
        return;
    }
}

float MoneySystem_Base::PlayerCoins() const {
    SaveController* save = SaveController::instance.Get();
    return save ? save->Data.Profile.SilverCoins() : 0;
}

void MoneySystem_Base::SetPlayerCoins(float coins) {
    if (SaveController* save = SaveController::instance.Get()) save->Data.Profile.SetSilverCoins(coins);
}

}  // namespace vantrel
