/*
 * Fills the stats pages once from the creature's record on the first frame, then handles only
 * paging and leaving. The current page index is the shared state: SetPanel wraps it and switches
 * the pages' alpha, while UpdateVisuals moves the cursor to the dot with the same index. Needs
 * past their warning line each get an endless blink routine, which runs until Close stops them
 * all.
 */
#include "screens/stats/StatsScreen.h"

#include "data/catalogues/CreatureDatabase.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Image.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/extensions/Layers.h"
#include "foundation/extensions/TransformExtensions.h"
#include "pet/creature/CreatureManager.h"
#include "pet/device/Device.h"
#include "screens/framework/PanelSetters.h"
#include "screens/framework/ScreenManager.h"
#include "screens/framework/TextMessages.h"
#include "screens/widgets/ScreenBar.h"
#include "screens/widgets/ScreenCursor.h"

#include <string>

namespace {

// The needs checked for blinking; each one has a case in both IsWarning and GraphicsOf.
constexpr CreatureStat NEEDS[]
    = { CreatureStat::Fun, CreatureStat::Care, CreatureStat::Fullness, CreatureStat::Filth, CreatureStat::Bladder, CreatureStat::Fatigue };

} // namespace

StatsScreen::Age StatsScreen::SplitAge(TimeSpan age)
{
    using std::chrono::duration_cast;
    if (age < TimeSpan::zero())
        return {};
    Age split;
    // Each cast gives the whole span in that unit, and the remainder drops what the larger unit
    // already holds. A span of 1565 minutes gives 1 day, 26 % 24 = 2 hours and 1565 % 60 = 5
    // minutes.
    split.days = duration_cast<std::chrono::days>(age).count();
    split.hours = static_cast<int>(duration_cast<std::chrono::hours>(age).count() % 24);
    split.minutes = static_cast<int>(duration_cast<std::chrono::minutes>(age).count() % 60);
    return split;
}

bool StatsScreen::IsWarning(CreatureStat stat, float value)
{
    // The first three needs are bad when low, the other three when high. A value exactly on its
    // line does not warn.
    switch (stat) {
    case CreatureStat::Fun:
    case CreatureStat::Care:
    case CreatureStat::Fullness: return value < LOW_WARNING;
    case CreatureStat::Filth:
    case CreatureStat::Bladder:
    case CreatureStat::Fatigue: return value > HIGH_WARNING;
    }
    // Reached only by a stat outside the six needs, which never warns.
    return false;
}

const StatsScreen::Graphics& StatsScreen::GraphicsOf(CreatureStat stat) const
{
    switch (stat) {
    case CreatureStat::Fun: return _funGraphics;
    case CreatureStat::Care: return _careGraphics;
    case CreatureStat::Fullness: return _fullnessGraphics;
    case CreatureStat::Filth: return _filthGraphics;
    case CreatureStat::Bladder: return _bladderGraphics;
    // Fatigue shares the exit below, so a reference is returned for any value; a stat outside the
    // six would get the fatigue graphics as well.
    case CreatureStat::Fatigue: break;
    }
    return _fatigueGraphics;
}

void StatsScreen::OnFirstFrame()
{
    AbstractScreen::OnFirstFrame();
    ::Device* device = Device();
    if (CreatureManager* view = device ? device->CreatureDisplay() : nullptr)
        view->SetVisible(false);
    MakeDots();

    CreatureDataContainer* creature = CreatureRecord();
    if (creature) {
        // Needs are judged only here, so a value that crosses its line later neither starts nor
        // stops a blink. The routine keeps a pointer to one of this screen's own graphics lists,
        // not a copy.
        for (CreatureStat stat : NEEDS)
            if (IsWarning(stat, creature->GetCreatureStat(stat)))
                StartRoutine(BlinkRoutine(&GraphicsOf(stat)));

        const Age age = SplitAge(creature->CreatureAge());
        SetText(_ageDaysText, std::to_string(age.days));
        SetText(_ageHoursText, std::to_string(age.hours));
        SetText(_ageMinutesText, std::to_string(age.minutes));
        SetText(_familyLineageText, std::to_string(creature->FamilyLineage()));
        if (ScreenBar* bar = _progressBar.Get())
            bar->SetValue(creature->Progress());
        SetText(_experienceText, std::to_string(creature->Experience()));
        const CreatureDatabase* database = CreatureDatabase::Instance();
        const CreatureProperties* species = database ? database->GetCreature(creature->CreatureID()) : nullptr;
        // A missing database or an unknown species falls back to the default target, so the text
        // after the slash is still filled.
        const int required
            = species ? species->ExperienceRequiredToComplete() : CreatureProperties::EXPERIENCE_REQUIRED_TO_COMPLETE_DEFAULT;
        SetText(_experienceTargetText, "/" + std::to_string(required));
        SetText(_currencyText, std::to_string(creature->Currency()));
    }
    // Works before SetPanel because the page index starts at 0 and MakeDots has already built the
    // dots.
    UpdateVisuals();
    SetPanel(0);
}

void StatsScreen::MakeDots()
{
    _panelDots.clear();
    engine::ui::RectTransform* container = _dotContainer.Get();
    if (!container)
        return;
    // An empty panel entry still gets a dot, with nothing between the brackets of its name, so dot
    // and page indices stay aligned.
    for (const auto& panel : _panels) {
        const engine::ui::CanvasGroup* page = panel.Get();
        engine::GameObject& dot
            = engine::GameObject::Create("Dot[" + (page ? page->gameObject().Name() : std::string()) + "]", container->transform());
        dot.SetLayer(static_cast<int>(Layers::DeviceScreen));
        TransformExtensions::ResetLocalTransforms(dot.transform());
        auto& rect = dot.AddComponent<engine::ui::RectTransform>();
        rect.SetSizeDelta({ DOT_SIZE, DOT_SIZE });
        auto& image = dot.AddComponent<engine::ui::Image>();
        image.SetColor({ 0, 0, 0, 1 });
        image.SetRaycastTarget(false);
        _panelDots.emplace_back(&rect);
    }
}

void StatsScreen::SetGraphicsAlpha(const Graphics& graphics, float alpha)
{
    // The whole colour is replaced, not just its alpha, so any tint on these graphics turns white.
    for (const auto& graphic : graphics)
        if (engine::ui::Graphic* shown = graphic.Get())
            shown->SetColor({ 1, 1, 1, alpha });
}

engine::Routine StatsScreen::BlinkRoutine(const Graphics* graphics)
{
    // One cycle lasts 0.95 seconds: 0.7 at full alpha, then 0.25 at quarter alpha. The loop has no
    // exit of its own.
    while (true) {
        SetGraphicsAlpha(*graphics, 1);
        co_await WaitForSeconds(BLINK_ON_SECONDS);
        SetGraphicsAlpha(*graphics, BLINK_OFF_ALPHA);
        co_await WaitForSeconds(BLINK_OFF_SECONDS);
    }
}

void StatsScreen::SetPanel(int index)
{
    const int count = PanelCount();
    // Also keeps the remainder below from dividing by zero.
    if (count == 0)
        return;
    // The remainder of a negative index is negative in C++, hence the added count. With four
    // pages, -1 gives -1 + 4 = 3, the last page, and 4 gives 0, the first.
    _currentPanel = ((index % count) + count) % count;
    for (int i = 0; i < count; ++i)
        if (engine::ui::CanvasGroup* page = _panels[static_cast<std::size_t>(i)].Get())
            page->SetAlpha(i == _currentPanel ? 1.f : 0.f);
}

void StatsScreen::UpdateVisuals()
{
    // There are no dots when the container is missing; the cursor then stays where it is.
    if (_currentPanel < 0 || _currentPanel >= static_cast<int>(_panelDots.size()))
        return;
    const engine::ui::RectTransform* dot = _panelDots[static_cast<std::size_t>(_currentPanel)].Get();
    if (ScreenCursor* cursor = _dotCursor.Get(); cursor && dot)
        cursor->SetWorldPosition(dot->transform().position());
}

void StatsScreen::OnScreenUpdate()
{
    AbstractScreen::OnScreenUpdate();
    // Repeated every frame, so the cursor follows its dot if the dot moves, and catches up after a
    // bare SetPanel such as the one in OnHelp.
    UpdateVisuals();
    ::Device* device = Device();
    if (!device)
        return;
    // Left and Right are tested separately; both pressed in one frame step back and forth and end
    // on the same page.
    if (device->GetButtonDown(PlayerInput::Button::Left))
        ChangePanel(-1);
    if (device->GetButtonDown(PlayerInput::Button::Right))
        ChangePanel(+1);
    if (device->GetButtonDown(PlayerInput::Button::Center) || ScreenManager::IsAndroidBackButtonDownForDevice())
        Close();
}

void StatsScreen::ChangePanel(int direction)
{
    AudioManager::PlaySFX("ui_next");
    SetPanel(_currentPanel + direction);
    UpdateVisuals();
}

void StatsScreen::Close()
{
    AudioManager::PlaySFX("ui_cancel");
    // Ends the blink loops before the way home is taken.
    StopAllRoutines();
    ReturnToHomeScreen();
}

void StatsScreen::OnHelp()
{
    SetPanel(0);
    TextMessages::TryPlayMessage(HelpMessage());
}

void StatsScreen::Fields(engine::FieldVisitor& visitor)
{
    // The base class's fields are visited first. The page index and the dots are left out, since
    // they are set up at run time.
    AbstractScreen::Fields(visitor);
    visitor.Field("_dotContainer", _dotContainer);
    visitor.Field("_dotCursor", _dotCursor);
    visitor.Field("_panels", _panels);
    visitor.Field("_progressBar", _progressBar);
    visitor.Field("_experienceText", _experienceText);
    visitor.Field("_experienceTargetText", _experienceTargetText);
    visitor.Field("_currencyText", _currencyText);
    visitor.Field("_funGraphics", _funGraphics);
    visitor.Field("_careGraphics", _careGraphics);
    visitor.Field("_fullnessGraphics", _fullnessGraphics);
    visitor.Field("_filthGraphics", _filthGraphics);
    visitor.Field("_bladderGraphics", _bladderGraphics);
    visitor.Field("_fatigueGraphics", _fatigueGraphics);
    visitor.Field("_ageDaysText", _ageDaysText);
    visitor.Field("_ageHoursText", _ageHoursText);
    visitor.Field("_ageMinutesText", _ageMinutesText);
    visitor.Field("_familyLineageText", _familyLineageText);
}
