/*
 * Checks the authored audio assets against the names that code uses to reach them. One test asks
 * the sound hub template for a group for each listed key, one asks the mixer for its parameters,
 * and one checks that both music layers have a looping track with a clip. The real templates are
 * loaded, so renaming something in an asset without changing the code fails here. The fixture
 * registers the component types and installs a recording backend before any of this happens.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/RegisterTypes.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Templates.h"
#include "foundation/audio/AbstractAudioGroup.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/RegisterAudioTypes.h"
#include "foundation/audio/ZofZofMusicController.h"
#include "tests/support/RuntimeTest.h"

#include <sstream>

namespace {

// Every key the game's code plays, lower-cased.
constexpr const char* GAME_KEYS
    = "ui_next ui_confirm ui_cancel ui_unable device_start device_star_get device_star_lose device_star_panel_show "
      "stars_double_success stars_double_fail egg_crack_001 egg_crack_002 egg_crack_003 egg_break egg_to_creature "
      "fail_tombstone fail_revive_return fail_end game_end_show game_end_like game_end_dislike game_end_celebrate "
      "game_end_pixel_get game_end_pixel_lose game_round_win game_round_lose game_select_refuse hospital_needle_move "
      "hospital_success hospital_exit hospital_zof_cry idle_love_claimed map_walk_a map_walk_b map_graveyard_ghost_b "
      "pixel_spend sleep_doublespeed sleep_end game_school_math_intro game_school_math_correct "
      "game_school_math_incorrect game_school_math_win game_school_math_lose game_school_apples_tick "
      "game_school_apples_move game_school_apples_hit game_school_apples_get game_school_apples_fail "
      "game_school_apples_win game_gym_lifting_go game_gym_lifting_flash game_gym_lifting_lift_low "
      "game_gym_lifting_lift_high game_gym_lifting_win game_gym_lifting_lose game_gym_stretching_countdown_ready "
      "game_gym_stretching_countdown_go game_gym_stretching_change game_gym_stretching_wrong game_gym_stretching_win "
      "game_gym_stretching_lose game_arcade_invaders_spawn game_arcade_invaders_move game_arcade_invaders_shoot "
      "game_arcade_invaders_hit game_arcade_invaders_explode game_arcade_invaders_win game_arcade_invaders_lose "
      "game_arcade_maze_entered game_arcade_maze_walk_1 game_arcade_maze_walk_2 game_arcade_maze_wall "
      "game_arcade_maze_times_up game_arcade_maze_win game_arcade_maze_lose device_whoosh bubble_form bubble_pop poop "
      "item_health item_revive hud_button_down hud_button_up gift_get_start gift_get gift_open_start gift_open_show "
      "gift_open icon_show icon_hide item_row_show item_row_hide star_spawn_complete text_message_start "
      "training_checklist_complete ui_double item_used_from_phone phone_button_default phone_confirm phone_cancel "
      "phone_back phone_purchase_success phone_purchase_fail phone_scrollsnapper_tick phone_whoosh camera_flash "
      "share_fail title_button_click title_yay button_click form_move form_invalid form_avatar_changed "
      "bg_tropical_coconut_tap bg_tropical_volcano_explode bg_underwater_bubble_formed bg_underwater_bubble_tapped";

class AuthoredSoundTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        // The base sets up the runtime first. Both sets of audio types are then registered ahead
        // of any template load, so that the components a template holds can be created, and the
        // recording backend stands in for a sound device.
        RuntimeTest::SetUp();
        engine::audio::RegisterTypes();
        RegisterAudioTypes();
        engine::audio::RecordingAudioBackend::Install();
    }
};

} // namespace

TEST_F(AuthoredSoundTest, TheSoundHubHasAGroupForEveryGameKey)
{
    const engine::GameObject* prototype = engine::Templates::Load("Audio/AudioHub");
    // An assertion that ends the test, because the pointer is dereferenced on the next line.
    ASSERT_NE(prototype, nullptr);
    engine::GameObject& hub = engine::Instantiate(*prototype);
    const auto groups = hub.GetComponentsInChildren<AbstractAudioGroup>();
    // Without groups every key would fail one by one, so the test stops here with a single
    // failure.
    ASSERT_FALSE(groups.empty());
    // The stream splits the list at whitespace. The literals that make up the list are joined
    // without a separator, so each one but the last must end in a space, or the last key of a row
    // would fuse with the first of the next.
    std::istringstream keys(GAME_KEYS);
    std::string key;
    int checked = 0;
    while (keys >> key) {
        // One group that knows the key is enough; which one does not matter.
        bool known = false;
        for (const AbstractAudioGroup* group : groups)
            known = known || group->Knows(key);
        // A missing key does not end the loop, so a single run names all the missing ones.
        EXPECT_TRUE(known) << key;
        ++checked;
    }
    // Guards the list itself: two fused keys or a dropped one would change the count. Adding a key
    // to the list means raising this number too.
    EXPECT_EQ(checked, 117);
}

TEST_F(AuthoredSoundTest, TheMixerExposesTheManagersParameters)
{
    const engine::audio::AudioMixer* mixer = engine::audio::AudioMixer::Load("Audio/GameMixer");
    ASSERT_NE(mixer, nullptr);
    // This asks whether each parameter is present, so an authored value of 0 passes as well. In
    // the ducking check below, a missing parameter is read as 22000 and so fails the limit of 5000
    // instead of slipping through.
    for (const char* name : { "masterVolume", "sfxVolume", "deviceVolume", "bgmVolume" })
        EXPECT_TRUE(mixer->AuthoredFloat(name)) << name;
    // The ducked cutoff is authored well below the open value the manager starts at.
    EXPECT_LT(mixer->AuthoredFloat("bgmDucking").value_or(22000), 5000.f);
}

TEST_F(AuthoredSoundTest, TheMusicTemplateNamesBothTracks)
{
    ZofZofMusicController& music = ZofZofMusicController::Instance();
    for (auto layer : { ZofZofMusicController::LayerID::Default, ZofZofMusicController::LayerID::Sleepy }) {
        const auto* track = music.GetLayer(layer)._audioSource.Get();
        // Ends the test at the first layer without an audio source, since the track is used right
        // after; the second layer is then not checked.
        ASSERT_NE(track, nullptr);
        EXPECT_TRUE(track->loop());
        // The path is added to the failure message, so it tells which clip could not be found.
        EXPECT_NE(track->Clip(), nullptr) << track->ClipPath();
    }
}
