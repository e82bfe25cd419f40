/*
 * Holds the phone's current app and switches between apps. PrepareSpares keeps ready-made copies
 * under a switched-off holder; LoadScreen takes one of them or makes a fresh copy, and puts it in
 * the main container. GoToScreen then runs the exit and enter hooks and slides the two screens,
 * while GoToScreenInstantly clears the container and shows the new one without a slide. _state
 * guards both: requests during a slide are dropped, not queued.
 */
#include "phone/stack/PhoneScreenManager.h"

#include "phone/shell/Phone.h"
#include "phone/stack/AbstractPhoneScreen.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/Graphic.h"
#include "engine/ui/core/RectTransform.h"
#include "foundation/audio/AudioManager.h"
#include "localisation/Localizer.h"

#include <algorithm>
#include <vector>

std::string PhoneScreenManager::TemplatePath(PhoneScreen screen)
{
    return "Phone/Screens/" + EnumUtils<PhoneScreen>::ToString(screen) + "Screen";
}

::Phone* PhoneScreenManager::Phone() const { return _phone.Get(); }

AbstractPhoneScreen* PhoneScreenManager::CurrentScreen() const { return _currentScreen.Get(); }

AbstractPhoneScreen* PhoneScreenManager::PreviousScreen() const { return _previousScreen.Get(); }

void PhoneScreenManager::Setup(::Phone& phone)
{
    _phone = engine::Ref<::Phone>(&phone);
    // Anything already placed in the container is removed, so the phone starts with no current
    // app.
    Clear();
}

void PhoneScreenManager::PreloadTemplates()
{
    for (PhoneScreen screen : EnumUtils<PhoneScreen>::GetValues()) {
        const std::string path = TemplatePath(screen);
        // An app without a template file is passed over quietly here; only GoToScreen reports it
        // as an error.
        if (engine::Resources::Locate(path, { ".template.json" }))
            engine::Templates::Load(path);
    }
    PrepareSpares();
}

// Can be called again at any time to top up: it makes copies only for apps that have no spare
// left, and refreshes the glyphs of the others after a language change.
void PhoneScreenManager::PrepareSpares()
{
    if (!_spareHolder) {
        engine::GameObject& holder = engine::GameObject::Create("[Spare Screens]", gameObject().transform());
        holder.SetActive(false);
        _spareHolder = engine::Ref<engine::GameObject>(holder);
    }
    // Spares whose object has been destroyed go first, so the loops below can dereference each
    // copy and the missing ones are made again.
    std::erase_if(_spares, [](const Spare& spare) { return !spare.copy; });
    // The copies' glyphs are rasterised as the copies are made, in the language they will show in, so
    // that an app's first opening does not rasterise them in the frame of the tap.
    const int language = Localizer::CurrentLanguageIndex();
    if (language != _sparesLanguage) {
        _sparesLanguage = language;
        // Only the spares already made need this; copies made further down are rasterised right
        // after they are created.
        for (const Spare& spare : _spares)
            RasteriseGlyphs(*spare.copy);
    }
    for (PhoneScreen screen : EnumUtils<PhoneScreen>::GetValues()) {
        if (std::any_of(_spares.begin(), _spares.end(), [screen](const Spare& spare) { return spare.screen == screen; }))
            continue;
        const std::string path = TemplatePath(screen);
        if (!engine::Resources::Locate(path, { ".template.json" }))
            continue;
        const engine::GameObject* prototype = engine::Templates::Load(path);
        if (!prototype || !prototype->GetComponent<AbstractPhoneScreen>())
            continue;
        // The holder is switched off, so the copy's creation hooks wait until LoadScreen moves it
        // out. RasteriseGlyphs below therefore runs before OnCreated and must not rely on what
        // that sets up.
        engine::GameObject& copy = engine::Instantiate(*prototype, &_spareHolder->transform(), false);
        _spares.push_back({ screen, engine::Ref<engine::GameObject>(copy) });
        RasteriseGlyphs(copy);
    }
}

void PhoneScreenManager::RasteriseGlyphs(engine::GameObject& spare)
{
    if (AbstractPhoneScreen* screen = spare.GetComponent<AbstractPhoneScreen>())
        screen->RasteriseGlyphs();
}

// Collects the graphics that count when the given app shows: everything under the manager except
// the spares of other apps. With no spare for the app, all spares' graphics are left out.
std::vector<engine::ui::Graphic*> PhoneScreenManager::GraphicsShowing(PhoneScreen screen) const
{
    // True includes switched-off objects; without it the graphics under the holder would not be
    // found.
    std::vector<engine::ui::Graphic*> graphics = gameObject().GetComponentsInChildren<engine::ui::Graphic>(true);
    const engine::GameObject* holder = _spareHolder.Get();
    if (!holder)
        return graphics;
    const engine::GameObject* shown = nullptr;
    for (const Spare& spare : _spares)
        if (spare.screen == screen && spare.copy)
            shown = spare.copy.Get();
    std::erase_if(graphics, [&](const engine::ui::Graphic* graphic) {
        const engine::Transform& place = graphic->transform();
        return place.IsChildOf(holder->transform()) && !(shown && place.IsChildOf(shown->transform()));
    });
    return graphics;
}

// Hands the copy over and forgets it, so one object is not given out twice; the next PrepareSpares
// makes a replacement. The result can be null even for a listed spare, if its object has been
// destroyed.
engine::GameObject* PhoneScreenManager::TakeSpare(PhoneScreen screen)
{
    for (auto it = _spares.begin(); it != _spares.end(); ++it) {
        if (it->screen != screen)
            continue;
        engine::GameObject* copy = it->copy.Get();
        _spares.erase(it);
        return copy;
    }
    return nullptr;
}

// Returns null without a main canvas group, a template file or an AbstractPhoneScreen on the
// template's root. It does not touch the current screen, so the callers decide what happens to
// that.
AbstractPhoneScreen* PhoneScreenManager::LoadScreen(PhoneScreen screen)
{
    if (!_mainCanvasGroup)
        return nullptr;
    engine::Transform& container = _mainCanvasGroup->gameObject().transform();
    if (engine::GameObject* spare = TakeSpare(screen)) {
        // Switched on as it joins the container: its creation hooks run now, as a fresh copy's would.
        spare->transform().SetParent(&container, false);
        return spare->GetComponent<AbstractPhoneScreen>();
    }
    const std::string path = TemplatePath(screen);
    if (!engine::Resources::Locate(path, { ".template.json" }))
        return nullptr;
    const engine::GameObject* prototype = engine::Templates::Load(path);
    if (!prototype || !prototype->GetComponent<AbstractPhoneScreen>())
        return nullptr;
    engine::GameObject& copy = engine::Instantiate(*prototype, &container, false);
    return copy.GetComponent<AbstractPhoneScreen>();
}

void PhoneScreenManager::GoToScreen(PhoneScreen screen, bool forward)
{
    if (_state == State::Animating)
        return;
    // Loaded before the current screen is told to exit, so a missing template leaves the phone as
    // it was.
    AbstractPhoneScreen* next = LoadScreen(screen);
    if (!next) {
        engine::Log::Error("[PhoneScreenManager] PhoneScreen." + EnumUtils<PhoneScreen>::ToString(screen)
            + " does not exist! Create the template \"" + TemplatePath(screen) + "\" for this screen.");
        return;
    }
    // The old screen stays alive as the previous one, because the slide still has to move it;
    // SlideRoutine destroys it at the end.
    _previousScreen = _currentScreen;
    if (AbstractPhoneScreen* previous = _previousScreen.Get())
        previous->ExitFromScreenManager();
    _currentScreen = engine::Ref<AbstractPhoneScreen>(next);
    next->Setup(*this);
    next->EnterFromScreenManager();
    StartRoutine(SlideRoutine(forward));
}

engine::Routine PhoneScreenManager::SlideRoutine(bool forward)
{
    SetState(State::Animating);
    // With a width of 400 and forward true, the old screen goes from 0 to -400 and the new one
    // from 400 to 0; halfway they stand at -200 and 200. Backward swaps the signs.
    const float w = _mainRectTransform ? _mainRectTransform->rect().width : 0.0f;
    const float previousEnd = forward ? -w : w;
    const float nextStart = forward ? w : -w;
    AudioManager::PlaySFX("phone_whoosh");
    for (float t = 0; t < SLIDE_TIME; t += LocalDeltaTime()) {
        const float eased = Easing::Ease(Easing::Type::CubicInOut, 0, 1, t / SLIDE_TIME);
        PlaceX(_previousScreen.Get(), previousEnd * eased);
        PlaceX(_currentScreen.Get(), nextStart + (0 - nextStart) * eased);
        co_await engine::WaitFrame {};
    }
    // There is no previous screen when the first app opens, so both this and PlaceX accept null.
    if (AbstractPhoneScreen* previous = _previousScreen.Get())
        engine::Destroy(previous->gameObject());
    _previousScreen.Reset();
    // The loop ends without drawing the final step, so the new screen is set exactly to its
    // resting place here.
    PlaceX(_currentScreen.Get(), 0);
    // One more frame passes before taps and new requests are accepted.
    co_await engine::WaitFrame {};
    SetState(State::Ready);
}

void PhoneScreenManager::PlaceX(AbstractPhoneScreen* screen, float x)
{
    if (engine::ui::RectTransform* rect = screen ? screen->rectTransform() : nullptr)
        rect->SetAnchoredPosition({ x, 0 });
}

// Null has two meanings: a slide was running and nothing changed, or the app could not be loaded,
// in which case the old screen has already been exited and cleared.
AbstractPhoneScreen* PhoneScreenManager::GoToScreenInstantly(PhoneScreen screen)
{
    if (_state == State::Animating)
        return nullptr;
    if (AbstractPhoneScreen* current = _currentScreen.Get())
        current->ExitFromScreenManager();
    // The exit hook above has to come first, since this destroys the screen and resets the
    // reference to it.
    Clear();
    if (AbstractPhoneScreen* next = LoadScreen(screen)) {
        _currentScreen = engine::Ref<AbstractPhoneScreen>(next);
        next->Setup(*this);
        next->EnterFromScreenManager();
    }
    return _currentScreen.Get();
}

// Runs the exit hook but leaves the screen in the container and still current.
void PhoneScreenManager::OnPhoneHidden()
{
    if (AbstractPhoneScreen* current = _currentScreen.Get())
        current->ExitFromScreenManager();
}

void PhoneScreenManager::Clear()
{
    if (_mainCanvasGroup) {
        engine::Transform& container = _mainCanvasGroup->gameObject().transform();
        // The children are gathered first, so that destroying them cannot disturb the walk by
        // index.
        std::vector<engine::GameObject*> children;
        for (int i = 0; i < container.childCount(); ++i)
            children.push_back(&container.GetChild(i).gameObject());
        for (engine::GameObject* child : children)
            engine::Destroy(*child);
    }
    _previousScreen.Reset();
    _currentScreen.Reset();
}

void PhoneScreenManager::SetState(State state)
{
    _state = state;
    if (engine::ui::CanvasGroup* group = _mainCanvasGroup.Get()) {
        // Blocks taps on both screens for the length of the slide, since they share this
        // container.
        group->SetInteractable(state == State::Ready);
        group->SetBlocksRaycasts(state == State::Ready);
    }
}

void PhoneScreenManager::Fields(engine::FieldVisitor& visitor)
{
    AbstractBehaviour::Fields(visitor);
    visitor.Field("_mainCanvasGroup", _mainCanvasGroup);
    visitor.Field("_mainRectTransform", _mainRectTransform);
}
