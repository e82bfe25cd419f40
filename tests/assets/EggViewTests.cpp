/*
 * Checks the view template of each catalogued egg: that it brings an animator with its controller
 * and the states in EGG_STATES, and that each state plays its own frames and stays put. Both tests
 * take their ids from Eggs() and derive the template and sheet paths from the id's enum name, so
 * an egg added to the catalogue is covered without a change here. The first test looks at a view
 * just made, the second plays one state on a view made for it.
 */
#include "tests/assets/ViewAnimatorTest.h"

#include "data/catalogues/EggDatabase.h"
#include "data/vocabulary/EnumText.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

namespace {

using engine::Animator;

// The states the egg view plays by name (the hatch stages, the break and the rotten egg).
constexpr const char* EGG_STATES[] = { "idle", "idle crack 1", "idle crack 2", "idle crack 3", "idle break", "idle dead" };

class EggViews : public ViewAnimatorTest {
protected:
    static std::vector<EggID> Eggs()
    {
        std::vector<EggID> eggs;
        // A catalogue that did not load gives an empty list, and a loop over that would check
        // nothing.
        if (const EggDatabase* database = EggDatabase::Instance())
            for (const auto& egg : database->Eggs())
                if (egg.ID() != EggID::None && egg.ID() != EggID::Unknown)
                    eggs.push_back(egg.ID());
        return eggs;
    }

    static std::string TemplateOf(EggID id) { return "Eggs/Egg_" + EnumName(id); }
    static std::string SheetOf(EggID id) { return "Eggs/" + EnumName(id) + "/" + EnumName(id); }
};

TEST_F(EggViews, HaveEveryState)
{
    ASSERT_FALSE(Eggs().empty()) << "the egg catalogue did not load";
    for (EggID id : Eggs()) {
        SCOPED_TRACE(TemplateOf(id));
        engine::LogCapture log;
        View view = Make(TemplateOf(id));
        ASSERT_NE(view.animator, nullptr) << "no template or no animator in it";
        EXPECT_NE(view.sprite, nullptr) << "the animator has no sprite renderer beside it to swap frames on";
        EXPECT_EQ(view.animator->controllerPath(), SheetOf(id));
        const engine::AnimatorController* controller = view.animator->controller();
        ASSERT_NE(controller, nullptr) << "the controller did not load";
        for (const char* state : EGG_STATES)
            EXPECT_GE(controller->FindState(0, Animator::StringToHash(state)), 0) << "no state " << state;
        EXPECT_TRUE(In(*view.animator, "idle"));
        EXPECT_EQ(Shown(view), SheetOf(id) + "#idle_0");
        EXPECT_EQ(Problems(log), "");
    }
}

// Each state shows its frames and holds: the egg screens play them by name and wait for their end.
TEST_F(EggViews, PlayEveryStateCleanly)
{
    const std::set<std::string> triggers = SoundHubTriggers();
    ASSERT_FALSE(triggers.empty()) << "the sound hub did not load";
    for (EggID id : Eggs()) {
        for (const char* state : EGG_STATES) {
            SCOPED_TRACE(TemplateOf(id) + " " + state);
            View view = Make(TemplateOf(id));
            ASSERT_NE(view.animator, nullptr);
            // Opened after the view is made, so that what is judged here comes from playing the
            // state.
            engine::LogCapture log;
            view.animator->Play(state, 0, 0);
            Frame();
            EXPECT_EQ(Shown(view), SheetOf(id) + "#" + state + "_0");
            const engine::AnimatorStateInfo info = view.animator->GetCurrentAnimatorStateInfo(0);
            // Twice the state's length goes well past its end, where a transition out of it would
            // show.
            RunFor(info.length * 2);
            EXPECT_TRUE(In(*view.animator, state)) << "nothing leads away from an egg state";
            if (!info.loop) {
                // Frames count from 0: a state of 4 frames must hold on the one ending in _3. A
                // looping state has no last frame to hold, so it is left out.
                int frames = SheetStateFrames(SheetOf(id), state);
                EXPECT_EQ(Shown(view), SheetOf(id) + "#" + state + "_" + std::to_string(frames - 1)) << "ends on its last frame";
            }
            for (const auto& key : view.sounds->keys)
                EXPECT_TRUE(triggers.contains(LowerCase(key))) << "the sound hub has no trigger " << key;
            EXPECT_EQ(Problems(log), "");
            engine::Destroy(view.animator->transform().root().gameObject());
            Frame();
        }
    }
}

} // namespace
