/*
 * Builds the modal windows' canvas from its template over the HUD test scene and lets tests drive
 * it. SetUp registers the component types and points the DoublerServices callbacks at this
 * fixture's fields before it loads and instantiates the template. A test sets the fields, steps
 * time with Seconds or Tap, then reads the counters, reports and reward card times. Frames run
 * directly through Frame advance neither the clock nor the card tracking.
 */
#pragma once

#include "data/save/PlayerData.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/scene/Templates.h"
#include "hud/items/UIItemRow.h"
#include "hud/modals/DoublerServices.h"
#include "hud/modals/RegisterHudModalTypes.h"
#include "hud/overlay/RegisterHudOverlayTypes.h"
#include "hud/panels/RegisterHudPanelTypes.h"
#include "localisation/RegisterTypes.h"
#include "tests/hud/overlay/HudTest.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

// The modal windows' canvas exactly as the main scene holds it, over the device scene; the ad policy,
// the analytics and the reward cards are stand-ins that record what the windows ask of them.
class ModalsTest : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        RegisterHudOverlayTypes();
        RegisterHudModalTypes();
        RegisterHudPanelTypes();
        RegisterLocalisationTypes();
        input = &engine::input::ScriptedInputBackend::Install();
        *DoublerServices::IsDoublerAdReady = [this] { return adReady; };
        *DoublerServices::ShouldShowMandatoryAds = [this] { return mandatoryAds; };
        *DoublerServices::WatchDoublerAd = [this](DoublerServices::AdResultHandler handler) {
            // The ad ends at once: the handler gets adResult inside this call. The count rises
            // first, so a request whose owner is gone is still counted.
            ++adsWatched;
            if (handler && handler.IsOwnerAlive())
                handler(adResult);
        };
        *DoublerServices::Report = [this](Doubler::Context context, Doubler::Action action) { reports.emplace_back(context, action); };
        engine::GameObject* prototype = engine::Templates::Load("UI/Modals/Modals");
        // A failure here ends SetUp with modals still null; GoogleTest then skips the test body
        // but still runs TearDown.
        ASSERT_NE(prototype, nullptr);
        modals = &engine::Instantiate(*prototype);
        Frame();
    }

    // The callbacks hold this fixture's address, so they are cleared before it is destroyed;
    // otherwise they would dangle into the next test.
    void TearDown() override
    {
        *DoublerServices::IsDoublerAdReady = nullptr;
        *DoublerServices::ShouldShowMandatoryAds = nullptr;
        *DoublerServices::WatchDoublerAd = nullptr;
        *DoublerServices::Report = nullptr;
        HudTest::TearDown();
    }

    // Inactive objects are searched too, so the result can be the hidden template rather than a
    // live window.
    template<typename T> T* Find() { return modals->GetComponentInChildren<T>(true); }

    // The live copies of a window type (the hidden template left out).
    template<typename T> std::vector<T*> Windows()
    {
        std::vector<T*> live;
        for (T* window : modals->GetComponentsInChildren<T>(false))
            if (!window->gameObject().IsDestroyRequested())
                live.push_back(window);
        return live;
    }

    // Returns the first match, inactive buttons included. A miss records a failure without
    // stopping the test and returns null, so the caller must check before dereferencing.
    static UIButton* ButtonNamed(engine::GameObject& root, const std::string& name)
    {
        for (UIButton* button : root.GetComponentsInChildren<UIButton>(true))
            if (button->gameObject().Name() == name)
                return button;
        ADD_FAILURE() << "no button " << name;
        return nullptr;
    }

    static engine::GameObject* ChildNamed(engine::GameObject& root, const std::string& name)
    {
        for (engine::ui::RectTransform* transform : root.GetComponentsInChildren<engine::ui::RectTransform>(true))
            if (transform->gameObject().Name() == name)
                return &transform->gameObject();
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }

    void Seconds(float seconds)
    {
        // The 0.001 absorbs float error: a quotient of 15.000001 would otherwise round up to 16
        // frames. A real remainder still costs a whole frame, so 2.5 becomes 3.
        const int frames = static_cast<int>(std::ceil(seconds / FrameDelta - 0.001f));
        for (int i = 0; i < frames; ++i) {
            Frame();
            now += FrameDelta;
            TrackRows();
        }
    }

    // Notes when each reward card appears, and counts the cards gone again.
    void TrackRows()
    {
        for (UIItemRow* row : engine::FindObjectsOfType<UIItemRow>()) {
            bool known = false;
            for (const auto& seen : rowsSeen)
                known = known || seen.Get() == row;
            if (!known && !row->gameObject().IsDestroyRequested()) {
                rowsSeen.emplace_back(row);
                rowTimes.push_back(now);
            }
        }
        rowsHidden = 0;
        for (const auto& seen : rowsSeen)
            if (!seen || seen->gameObject().IsDestroyRequested())
                ++rowsHidden;
    }

    // Down and up each get a frame of their own, so that both changes can be noticed; a tap moves
    // now on by two frames.
    void Tap()
    {
        input->KeyDown(engine::input::KeyCode::Space);
        Seconds(FrameDelta);
        input->KeyUp(engine::input::KeyCode::Space);
        Seconds(FrameDelta);
    }

    static void GiveDoubleItems(int count)
    {
        PlayerData::Data().ProcessItemReceipt(ItemReceipt::Consumable(ConsumableItemID::Double, count));
    }

    engine::GameObject* modals = nullptr;
    engine::input::ScriptedInputBackend* input = nullptr;
    bool adReady = false;
    bool mandatoryAds = false;
    bool adResult = true;
    int adsWatched = 0;
    std::vector<std::pair<Doubler::Context, Doubler::Action>> reports;
    std::vector<engine::Ref<UIItemRow>> rowsSeen;
    // Parallel to rowsSeen: entry i is the value of now when card i was first noticed.
    std::vector<float> rowTimes;
    int rowsHidden = 0;
    float now = 0;
};
