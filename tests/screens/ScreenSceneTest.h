#pragma once

#include "data/catalogues/DeviceDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/RectTransform.h"
#include "pet/CreatureDataContainer.h"
#include "screens/RegisterScreenTypes.h"
#include "screens/framework/AbstractScreen.h"
#include "screens/framework/PlaceholderScreen.h"
#include "screens/framework/ScreenManager.h"
#include "screens/framework/ScreenReferences.h"
#include "screens/framework/ScreenRenderer.h"
#include "tests/pet/DeviceSceneTest.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// A screen that writes each of its hooks, with its device's index, into the run's hook log.
class RecordingScreen : public AbstractScreen {
public:
    static inline engine::RunLocal<std::vector<std::string>> log;

    // Set on a copy to show that a reopened screen starts from its template.
    int visits = 0;
    // What the template stands for, as authored.
    std::string label;

    void Fields(engine::FieldVisitor& visitor) override
    {
        AbstractScreen::Fields(visitor);
        visitor.Field("label", label);
    }

protected:
    void OnCreated() override
    {
        AbstractScreen::OnCreated();
        Write("Created");
    }
    void OnFirstFrame() override
    {
        AbstractScreen::OnFirstFrame();
        Write("FirstFrame");
    }
    void OnDestroyed() override
    {
        Write("Destroyed");
        AbstractScreen::OnDestroyed();
    }
    void OnScreenFocusedForFirstTime() override { Write("FocusedFirst"); }
    void OnScreenFocused() override { Write("Focused"); }
    void OnUpdate() override { Write("Update"); }
    void OnScreenUpdate() override { Write("ScreenUpdate"); }
    void OnUpdateEverySecond() override { Write("Second"); }
    void OnScreenUpdateEverySecond() override { Write("ScreenSecond"); }
    void OnScreenEnter() override { Write("Enter"); }
    void OnScreenExit() override { Write("Exit"); }

private:
    void Write(const std::string& hook)
    {
        const ::Device* device = Device();
        log->push_back((device ? std::to_string(device->Index()) : std::string("-")) + ":" + label + ":" + hook);
    }
};

// A main scene of ten devices whose screens come from the authored screen element, with recording
// screens as the templates of some ids; the others have none and open placeholders.
class ScreenSceneTest : public DeviceSceneTest {
protected:
    // The ids whose template is a recording screen labelled with the id's name.
    static constexpr Screens RECORDED[] = { Screens::Start, Screens::Home_Default, Screens::Home_Egg, Screens::Home_Fail, Screens::Sleep,
        Screens::IdleLove, Screens::Egg_Select, Screens::Stars };

    void SetUp() override
    {
        DeviceSceneTest::SetUp();
        RegisterScreenTypes();
        engine::TypeRegistry::Register<RecordingScreen>("RecordingScreen");
        for (Screens screen : RECORDED)
            PutRecordingTemplate(TemplatePathOf(screen), EnumName(screen));
    }

    static std::string TemplatePathOf(Screens screen) { return "Tests/Screens/" + EnumName(screen); }

    // A template in the run's cache: a screen filling its parent with a recording screen at its root.
    static void PutRecordingTemplate(const std::string& path, const std::string& label)
    {
        auto prototype = engine::GameObject::CreatePrototype(label + " Screen");
        auto& rect = prototype->AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors({ 0, 0 }, { 1, 1 });
        rect.SetSizeDelta({ 0, 0 });
        prototype->AddComponent<RecordingScreen>().label = label;
        engine::RunContext::Current().Assets().Put<engine::GameObject>(path, std::move(prototype));
    }

    // The references of the recorded ids, as a template would name them.
    static nlohmann::json RecordedReferences()
    {
        const std::pair<Screens, const char*> fields[] = { { Screens::Start, "_startScreen" }, { Screens::Home_Default, "_homeScreen" },
            { Screens::Home_Egg, "_homeEggScreen" }, { Screens::Home_Fail, "_homeFailScreen" }, { Screens::Sleep, "_sleepScreen" },
            { Screens::IdleLove, "_idleLoveScreen" }, { Screens::Egg_Select, "_eggSelectScreen" }, { Screens::Stars, "_starScreen" } };
        nlohmann::json references = nlohmann::json::object();
        for (const auto& [screen, field] : fields)
            references[field] = TemplatePathOf(screen);
        return references;
    }

    // Builds the device scene with the authored screen element in place of the recording screen
    // manager; `references` are read into its ScreenReferences.
    DeviceManager& MakeScreenScene(const nlohmann::json& references = RecordedReferences())
    {
        return MakeScene([&references](engine::GameObject& device) -> AbstractScreenManager& {
            engine::GameObject* screenTemplate = engine::Templates::Load("Devices/Elements/ScreenManager");
            EXPECT_NE(screenTemplate, nullptr) << "the screen element template does not load";
            engine::GameObject& screen = engine::Instantiate(*screenTemplate, &device.transform(), false);
            auto* screenManager = screen.GetComponent<ScreenManager>();
            EXPECT_NE(screenManager, nullptr);
            engine::JsonFieldReader reader(references, "test", "ScreenReferences");
            screen.GetComponent<ScreenReferences>()->Fields(reader);
            return *screenManager;
        });
    }

    static ScreenManager& ScreensOf(const Device& device) { return *ScreenManager::Of(&device); }

    // The screen copy the device shows: the live screen under the main panel that is not being left.
    static AbstractScreen* Shown(const Device& device)
    {
        engine::ui::RectTransform* panel = ScreensOf(device).MainPanel();
        AbstractScreen* shown = nullptr;
        for (const auto& child : panel->transform().Children())
            if (!child->IsDestroyRequested())
                if (auto* screen = child->GetComponent<AbstractScreen>()) {
                    EXPECT_EQ(shown, nullptr) << "two screens shown at once";
                    shown = screen;
                }
        return shown;
    }

    static std::string LabelOf(const AbstractScreen* screen)
    {
        if (!screen)
            return "none";
        if (auto* recorded = dynamic_cast<const RecordingScreen*>(screen))
            return recorded->label;
        if (auto* placeholder = dynamic_cast<const PlaceholderScreen*>(screen))
            return "placeholder " + EnumName(placeholder->Screen());
        return "other";
    }

    // The captured lines of `level` that contain `text`.
    static int CountLines(const engine::LogCapture& log, engine::LogLevel level, std::string_view text)
    {
        int count = 0;
        for (const auto& entry : log.Entries())
            if (entry.level == level && entry.message.find(text) != std::string::npos)
                ++count;
        return count;
    }

    static ScreenRenderer& RendererOf(const Device& device) { return *ScreensOf(device).gameObject().GetComponent<ScreenRenderer>(); }

    // The run's hook log lines of one device.
    static std::vector<std::string> LinesOf(int deviceIndex)
    {
        std::vector<std::string> lines;
        const std::string prefix = std::to_string(deviceIndex) + ":";
        for (const std::string& line : *RecordingScreen::log)
            if (line.starts_with(prefix))
                lines.push_back(line.substr(prefix.size()));
        return lines;
    }

    // The run's hook log lines of one device, and forgets every line.
    static std::vector<std::string> TakeLog(int deviceIndex)
    {
        std::vector<std::string> lines = LinesOf(deviceIndex);
        RecordingScreen::log->clear();
        return lines;
    }

    // Slot `index` on the default device with the plain egg hatched into the default creature.
    static void HatchDefault(int index)
    {
        Slot(index).deviceSkinID = DeviceDatabase::DeviceDefault;
        CreatureDataContainer creature(Slot(index).creatureData);
        creature.Init(EggID::Plain);
        creature.Hatch(CreatureID::Default);
    }

    // Slot `index`'s creature wants nothing: fun, care and fullness full, filth, bladder and fatigue none.
    static void MeetAllNeeds(int index)
    {
        for (CreatureStat stat : { CreatureStat::Fun, CreatureStat::Care, CreatureStat::Fullness })
            Slot(index).creatureData.GetTimedValue(stat)->SetValue(1);
        for (CreatureStat stat : { CreatureStat::Filth, CreatureStat::Bladder, CreatureStat::Fatigue })
            Slot(index).creatureData.GetTimedValue(stat)->SetValue(0);
    }

    // One frame with the button down, one with it up.
    void Press(PlayerInput::Button button)
    {
        PlayerInput::SetButton(button, true);
        Frame();
        PlayerInput::SetButton(button, false);
        Frame();
    }

    // One frame with the key down on the scripted keys, one with it up.
    void Press(engine::input::KeyCode key)
    {
        auto& keys = engine::input::ScriptedInputBackend::Install();
        keys.KeyDown(key);
        Frame();
        keys.KeyUp(key);
        Frame();
    }

    // The sounds the screen played: without the button clicks and the creature's own voice.
    std::vector<std::string> ScreenSounds() const
    {
        std::vector<std::string> played;
        for (const std::string& key : sounds)
            if (!key.starts_with("hud_button_") && !key.starts_with("creature_"))
                played.push_back(key);
        return played;
    }
};
