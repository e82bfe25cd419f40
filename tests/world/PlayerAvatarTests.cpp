/*
 * Builds the packaged avatar on the real catalogue and checks what appears in its slots, how it
 * blinks and reacts, and how previews stay apart from the save. The fixture puts the avatar under
 * an AvatarSystem and reads results from the slot containers that PlayerAvatarReferences hands
 * out. Tests change the avatar's slot data and build it at once, or run frames when sprites,
 * blinks or animation need time. Preview tests go through the AvatarSystem instead and compare the
 * avatar with PlayerData. The last test needs no scene, since it works on layer ids alone.
 */
#include "data/catalogues/AvatarDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "foundation/messaging/Messenger.h"
#include "tests/support/RuntimeTest.h"
#include "world/RegisterWorldTypes.h"
#include "world/avatar/AvatarSystem.h"
#include "world/avatar/PlayerAvatar.h"
#include "world/avatar/PlayerAvatarReferences.h"
#include "world/avatar/PlayerAvatarSprite.h"

#include <set>
#include <string>
#include <vector>

namespace {

// The packaged avatar under an AvatarSystem, on the real catalogue, built on its first frame.
class PlayerAvatarTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // Types are registered before the template is loaded, since the template names its
        // components by type.
        RegisterWorldTypes();
        run().UseAssets(ZOFZOF_ASSETS_DIR);
        engine::GameObject& holder = engine::GameObject::Create("AvatarSystem");
        const engine::GameObject* prototype = engine::Templates::Load("Avatar/PlayerAvatar");
        ASSERT_NE(prototype, nullptr);
        // The avatar is placed under the holder before AvatarSystem is added, so it is already
        // there when the system is asked for it.
        engine::Instantiate(*prototype, &holder.transform());
        system = &holder.AddComponent<AvatarSystem>();
        avatar = system->Avatar();
        ASSERT_NE(avatar, nullptr);
        references = avatar->References();
        ASSERT_NE(references, nullptr);
        // The avatar builds itself in this frame, so the tests start from a finished one.
        Frame();
    }

    // The active items in a slot's container, by name without "(Clone)".
    std::vector<std::string> Shown(AvatarSlot slot) const
    {
        std::vector<std::string> names;
        // A slot without a container gives an empty list. Only an item's own active flag is read,
        // so items inside a hidden container are still listed; the accessory test depends on that.
        engine::Transform* container = references->GetSlotTransform(slot);
        for (int i = 0; container && i < container->childCount(); ++i) {
            const engine::GameObject& item = container->GetChild(i).gameObject();
            if (item.activeSelf())
                names.push_back(AbstractBehaviour::WithoutClone(item.Name()));
        }
        return names;
    }
    // Reads the container's own flag, which is how a whole slot is hidden without removing its
    // items.
    bool Visible(AvatarSlot slot) const { return references->GetSlotTransform(slot)->gameObject().activeSelf(); }
    // The closed-eyes picture is a separate object, switched on for the length of a blink.
    bool EyesClosed() const { return references->EyesBlinking()->gameObject().activeSelf(); }

    // Changes one slot in a copy of the current data, leaving the others as they are. The build
    // runs at once, so callers can look at the slots without running a frame. The save is not
    // written here.
    void Wear(AvatarSlot slot, const std::string& id)
    {
        PlayerAvatarData::SlotData data = avatar->Data();
        data.Set(slot, id);
        avatar->SetData(data);
        avatar->Build();
    }

    AvatarSystem* system = nullptr;
    PlayerAvatar* avatar = nullptr;
    PlayerAvatarReferences* references = nullptr;
};

} // namespace

// A new player's avatar wears the catalogue's defaults: one item per slot (none for the none items),
// each picture sorted by its layer and coloured from the default colour items.
TEST_F(PlayerAvatarTest, ANewPlayerWearsTheDefaultsSortedAndRecoloured)
{
    const AvatarDatabase& database = *AvatarDatabase::Instance();
    const PlayerAvatarSlotData defaults = database.GetDefaults();
    // These are the slots that hold pictures. Colour slots have no item of their own to show and
    // are checked through the materials below.
    for (AvatarSlot slot :
        { AvatarSlot::FrameBackground, AvatarSlot::Hair, AvatarSlot::FaceEyes, AvatarSlot::FaceEyebrows, AvatarSlot::FaceEars,
            AvatarSlot::FaceNose, AvatarSlot::FaceMouth, AvatarSlot::FaceHair, AvatarSlot::Shirt, AvatarSlot::Accessory }) {
        const AvatarItemProperties* item = database.GetValidItemWithID(defaults.Get(slot), slot);
        ASSERT_NE(item, nullptr) << EnumName(slot);
        // A none item is a valid choice that puts nothing in the container, so an empty list is
        // expected for it.
        const std::vector<std::string> expected = item->IsNone() ? std::vector<std::string> {} : std::vector<std::string> { item->ID() };
        EXPECT_EQ(Shown(slot), expected) << EnumName(slot);
    }

    Frame(); // the new sprites validate on their first frame
    engine::Transform* hair = references->GetSlotTransform(AvatarSlot::Hair);
    ASSERT_EQ(hair->childCount(), 1);
    const auto* picture = hair->GetChild(0).gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sortingOrder(), 10000) << "the hair layer";
    // Compares pointers, not colours: one change to the shared copy has to recolour the hair
    // pictures together.
    EXPECT_EQ(picture->sharedMaterial(), references->HairMaterial()) << "hair pictures share the avatar's hair copy";
    const AvatarItemProperties* hairColor = database.GetValidItemWithID(defaults.hairColor, AvatarSlot::HairColor);
    // The material's colour channels carry the tints: the hair colour in _R and its shadow in _G.
    // The skin material below uses _B for the nose.
    EXPECT_EQ(references->HairMaterial()->GetColor("_R"), hairColor->HairColor());
    EXPECT_EQ(references->HairMaterial()->GetColor("_G"), hairColor->HairColorShadow());
    const AvatarItemProperties* skin = database.GetValidItemWithID(defaults.skinColor, AvatarSlot::SkinColor);
    EXPECT_EQ(references->SkinMaterial()->GetColor("_B"), skin->SkinNoseColor());
    // Hair and skin need separate copies, or setting one colour would overwrite the other.
    EXPECT_NE(references->SkinMaterial(), references->HairMaterial());
}

// Accessories hide hair and ears by their flags; the next build with one that hides neither shows them.
TEST_F(PlayerAvatarTest, AccessoriesHideHairAndEarsByTheirFlags)
{
    struct Case {
        const char* accessory;
        bool hair;
        bool ears;
    };
    // The order makes hidden slots come back: the beanie hides both, and the glasses right after
    // it have to show both again. Cap and headphones then hide one each, in turn, so the two flags
    // cannot be mixed up.
    for (const Case& c : { Case { "accessory_beanie", false, false }, Case { "accessory_glasses", true, true },
             Case { "accessory_cap", false, true }, Case { "accessory_headphones", true, false }, Case { "accessory_none", true, true } }) {
        Wear(AvatarSlot::Accessory, c.accessory);
        EXPECT_EQ(Visible(AvatarSlot::Hair), c.hair) << c.accessory;
        EXPECT_EQ(Visible(AvatarSlot::FaceEars), c.ears) << c.accessory;
        EXPECT_EQ(Shown(AvatarSlot::Hair).size(), 1u) << c.accessory << ": hidden hair is still built";
    }
}

// An id that does not fit its slot, or that the catalogue lacks, builds the slot's default item.
TEST_F(PlayerAvatarTest, AnIdThatDoesNotFitBuildsTheSlotsDefault)
{
    const PlayerAvatarSlotData defaults = AvatarDatabase::Instance()->GetDefaults();
    // This id is in the catalogue but belongs to another slot; the next one is in no slot at all.
    // Both end in the same default.
    Wear(AvatarSlot::Hair, "accessory_crown");
    EXPECT_EQ(Shown(AvatarSlot::Hair), std::vector<std::string> { defaults.hair });
    Wear(AvatarSlot::Hair, "hair_that_never_was");
    EXPECT_EQ(Shown(AvatarSlot::Hair), std::vector<std::string> { defaults.hair });
    Wear(AvatarSlot::Hair, "hair_long");
    EXPECT_EQ(Shown(AvatarSlot::Hair), std::vector<std::string> { "hair_long" }) << "the item need not be owned";

    // The checked setter refuses what the builder would replace.
    struct Case {
        AvatarSlot slot;
        const char* id;
        bool stored;
    };
    for (const Case& c : { Case { AvatarSlot::Accessory, "hair_short", false }, Case { AvatarSlot::ShirtColor, "color_teal", true },
             Case { AvatarSlot::AccessoryColor, "skin_tan", false }, Case { AvatarSlot::Hair, "nope", false },
             Case { AvatarSlot::Shirt, "shirt_hoodie", true } }) {
        // A refused id leaves the stored value as it was, which is not the same as the builder's
        // fallback to the default. The colour rows show that a slot for one kind of colour does
        // not take an item of another kind.
        const std::string before = avatar->GetSlotData(c.slot);
        avatar->SetSlotData(c.slot, c.id);
        EXPECT_EQ(avatar->GetSlotData(c.slot), c.stored ? std::string(c.id) : before) << EnumName(c.slot) << " " << c.id;
    }
    EXPECT_EQ(avatar->GetSlotData(AvatarSlot::ItemColor), "");
    // The unchecked setter stores an id even when it does not fit the slot, so the value read back
    // is the one given.
    avatar->SetSlotDataUnsafe(AvatarSlot::Accessory, "hair_short");
    EXPECT_EQ(avatar->GetSlotData(AvatarSlot::Accessory), "hair_short");
}

// Eyes that cannot blink stop the blinking at once with the eyes open; blinking eyes resume it.
TEST_F(PlayerAvatarTest, EyesThatCannotBlinkKeepTheEyesOpen)
{
    // A blink is short and falls on some of the frames only, so the flag stays set once closed
    // eyes have been seen.
    bool closedOnce = false;
    for (int i = 0; i < 20; ++i) {
        Frame();
        closedOnce = closedOnce || EyesClosed();
    }
    EXPECT_TRUE(closedOnce) << "the avatar blinks on its first frames";

    Wear(AvatarSlot::FaceEyes, "eyes_wink");
    EXPECT_FALSE(avatar->DoEyesAllowBlinking());
    // Checked before another frame runs: the eyes must open with the build and not at the end of
    // the blink.
    EXPECT_FALSE(EyesClosed());
    // At 30 frames a second this is ten seconds, longer than the longest pause of 6 s, so a blink
    // that was still scheduled would show.
    for (int i = 0; i < 300; ++i) {
        Frame();
        ASSERT_FALSE(EyesClosed()) << "frame " << i;
        ASSERT_TRUE(Visible(AvatarSlot::FaceEyes));
    }

    Wear(AvatarSlot::FaceEyes, "eyes_round");
    EXPECT_TRUE(avatar->DoEyesAllowBlinking());
    closedOnce = false;
    // 200 frames are about 6.7 s, just over the longest pause.
    for (int i = 0; i < 200 && !closedOnce; ++i) {
        Frame();
        closedOnce = EyesClosed();
    }
    EXPECT_TRUE(closedOnce) << "blinking resumes within the longest pause";
    // The loop stopped on a frame with closed eyes, so this shows that switching off opens them
    // right away.
    avatar->SetIsBlinkingEnabled(false);
    EXPECT_FALSE(EyesClosed()) << "switching blinking off opens the eyes";
}

// Pauses between blinks are 2.5 to 6 s, about one blink in five is doubled 0.6 s later, and two
// doubles never follow each other.
TEST_F(PlayerAvatarTest, BlinkPausesAndDoubleBlinks)
{
    int doubles = 0;
    bool previousDoubled = false;
    // A share of 0.2 / 1.2 means about 667 doubles in 4000 blinks, and the tolerance of 0.025
    // allows 100 more or fewer.
    constexpr int BLINKS = 4000;
    for (int i = 0; i < BLINKS; ++i) {
        // Blinks are asked for directly with no frames between them, so thousands of pauses are
        // drawn without waiting for them. Each pause is the next blink's time minus the present
        // time.
        avatar->Blink();
        const float pause = avatar->NextBlinkTime() - static_cast<float>(engine::Time::TimeSinceStart());
        if (avatar->WasPreviousBlinkDoubled()) {
            ++doubles;
            ASSERT_NEAR(pause, PlayerAvatar::BLINK_DELAY_SHORT, 1e-4);
            ASSERT_FALSE(previousDoubled) << "two doubles in a row at blink " << i;
        } else {
            // The small margins take up rounding, since the blink time is a float on a growing
            // clock.
            ASSERT_GE(pause, PlayerAvatar::BLINK_DELAY_MIN - 1e-4);
            ASSERT_LE(pause, PlayerAvatar::BLINK_DELAY_MAX + 1e-4);
        }
        previousDoubled = avatar->WasPreviousBlinkDoubled();
    }
    // A blink after a double is never doubled, so the share is 0.2 / 1.2 of all blinks.
    EXPECT_NEAR(static_cast<double>(doubles) / BLINKS, 0.2 / 1.2, 0.025);
}

// A nudge blinks and plays one of the two reaction clips, picked at random, which moves the figure and
// comes back to rest.
TEST_F(PlayerAvatarTest, ANudgePlaysOneOfTheTwoReactionsAndComesBack)
{
    engine::Animator* animator = avatar->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    engine::Transform* figure = references->AvatarTransform();
    ASSERT_NE(figure, nullptr);
    std::set<std::string> reactions;
    // If both clips are equally likely, twelve nudges miss one of them in 2 of 4096 runs.
    for (int nudge = 0; nudge < 12; ++nudge) {
        avatar->Nudge();
        EXPECT_TRUE(avatar->IsBlinking()) << "a nudge blinks";
        std::string playing;
        bool moved = false;
        // One second of frames is watched, because the clip and the movement show only while the
        // animator runs. Any rotation or scale other than the resting one counts as movement.
        for (int frame = 0; frame < 30; ++frame) {
            Frame();
            const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
            for (const char* name : { "nudge_0", "nudge_1" })
                if (state.IsName(name))
                    playing = name;
            moved = moved || figure->localRotation() != glm::quat(1, 0, 0, 0) || figure->localScale() != glm::vec3(1);
        }
        EXPECT_NE(playing, "") << "nudge " << nudge;
        EXPECT_TRUE(moved) << "nudge " << nudge;
        reactions.insert(playing);
        // The extra frames let the clip end, so the next nudge starts from idle.
        Frames(5);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle")) << "nudge " << nudge;
    }
    EXPECT_EQ(reactions, (std::set<std::string> { "nudge_0", "nudge_1" }));
}

// A preview shows an item the player does not own without touching the save; the end shows the save.
TEST_F(PlayerAvatarTest, APreviewNeverChangesTheSave)
{
    const std::string savedBefore = PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::Accessory);
    const AvatarItemProperties* crown = AvatarDatabase::Instance()->GetItemWithID("accessory_crown");
    const AvatarItemProperties* pale = AvatarDatabase::Instance()->GetItemWithID("skin_green");
    ASSERT_NE(crown, nullptr);
    ASSERT_NE(pale, nullptr);
    // The crown must be locked, or the test would not show that a preview works without owning the
    // item.
    ASSERT_FALSE(PlayerData::Data().IsAvatarItemUnlocked("accessory_crown"));
    int previews = 0;
    // Counts the notices, including those for updates that change nothing on the avatar.
    Messenger::AvatarData_PreviewChanged += engine::Handler<>::Bound(avatar->gameObject(), [&] { ++previews; });

    system->UpdatePreview(crown, AvatarSlot::Accessory);
    EXPECT_TRUE(Shown(AvatarSlot::Accessory).empty()) << "ignored outside a preview";
    EXPECT_EQ(previews, 0);

    system->BeginPreview();
    system->UpdatePreview(crown, AvatarSlot::Accessory);
    EXPECT_EQ(Shown(AvatarSlot::Accessory), std::vector<std::string> { "accessory_crown" });
    system->UpdatePreview(pale, AvatarSlot::SkinColor);
    // Previewing a skin colour takes the crown off again, because the earlier preview is not
    // carried over.
    EXPECT_EQ(Shown(AvatarSlot::Accessory), std::vector<std::string> {}) << "each preview starts from the save";
    EXPECT_EQ(system->GetPreviewSkinColor(), pale->SkinColor());
    EXPECT_EQ(PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::Accessory), savedBefore);
    EXPECT_EQ(PlayerData::Data().GetAvatarItemInSlot(AvatarSlot::SkinColor), AvatarDatabase::Instance()->GetDefaults().skinColor);
    // No item means the saved look, still inside the preview, and it sends a notice like the other
    // updates.
    system->UpdatePreview(nullptr, AvatarSlot::None);
    EXPECT_EQ(system->GetPreviewSkinColor(),
        AvatarDatabase::Instance()->GetItemWithID(AvatarDatabase::Instance()->GetDefaults().skinColor)->SkinColor());

    system->EndPreview();
    EXPECT_FALSE(system->IsPreviewing());
    // The update before BeginPreview was ignored and is not in the count.
    EXPECT_EQ(previews, 5) << "the begin, three previews and the end";
    system->UpdatePreview(crown, AvatarSlot::Accessory);
    EXPECT_TRUE(Shown(AvatarSlot::Accessory).empty());
}

// Layer ids compare lower-cased; an unknown one is logged and falls back to the body's layer.
TEST(PlayerAvatarSpriteLayerTest, LayerIdsCompareLowerCasedAndUnknownOnesFallBack)
{
    using Layer = PlayerAvatarSprite::LayerProperties;
    EXPECT_EQ(Layer::GetLayerDepth("HAIR_Above_All"), 20000);
    EXPECT_EQ(Layer::GetLayerDepth("face_hairback"), 500);
    Layer layer { "Face_Eyes", 3 };
    layer.Validate();
    EXPECT_EQ(layer.id, "face_eyes");
    // The depth is the layer's own depth plus the order inside it: 11000 + 3.
    EXPECT_EQ(layer.Depth(), 11003);

    engine::LogCapture log;
    Layer unknown { "sky", 1 };
    unknown.Validate();
    EXPECT_EQ(unknown.id, "base_body");
    // The fallback layer keeps the given order: -10000 + 1 = -9999.
    EXPECT_EQ(unknown.Depth(), -9999);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Error, "[AvatarSprite] Sprite layerID 'sky' is not valid.\r\nSetting to default"));
    // The bare lookup gives 0 for an unknown id and does not fall back, so the body's depth is
    // reached only through Validate.
    EXPECT_EQ(Layer::GetLayerDepth("sky"), 0);
}
