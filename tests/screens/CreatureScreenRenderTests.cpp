/*
 * Checks, texel by texel, what a device's own camera draws on its small screen: an egg, a
 * creature, the sickness mark, a heart, and the mark beside the home menu's icons. A test fills
 * save slot 0, builds the scene over it, runs some frames and reads the render texture back into
 * an image. That image is compared with the sprite frame decoded from its sheet on disc, or its
 * ink is counted within a region. Order matters: the record is filled before the scene wakes, and
 * frames run between a change and the next read-back.
 */
#include "tests/screens/ScreenRenderSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "engine/render/Color32.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/core/RectTransform.h"
#include "pet/creature/CreatureHeartsPanel.h"
#include "pet/creature/CreatureSicknessIcon.h"
#include "pet/creature/CreatureView.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

// Screen texels per screen unit: the 64-unit screen drawn into the 128-texel texture.
constexpr int TEXELS_PER_UNIT = ScreenRenderer::RENDER_SIZE / ScreenRenderer::VIRTUAL_SIZE;

// All three channels must pass, and values from 55 to 200 are neither ink nor paper: (40, 40, 40)
// is ink, while (120, 120, 120) and (40, 40, 90) count as nothing.
bool IsInk(engine::Color32 texel) { return texel.r < 55 && texel.g < 55 && texel.b < 55; }
bool IsPaper(engine::Color32 texel) { return texel.r > 200 && texel.g > 200 && texel.b > 200; }

// The main scene's devices with the authored screen element and, under its canvas, the authored
// creature display element; each device renders its screen through its own camera.
class CreatureScreenRenderTest : public ScreenRenderSceneTest {
protected:
    // Slot 0 with the default device and a creature record: an egg, or hatched into the species.
    static PlayerCreatureData& PrepareSlot0(EggID egg, std::optional<CreatureID> species)
    {
        PlayerCurrentDevicesData::DeviceData& slot = Slot(0);
        slot.deviceSkinID = DeviceDatabase::DeviceDefault;
        CreatureDataContainer creature(slot.creatureData);
        creature.Init(egg);
        if (species) {
            creature.Hatch(CreatureID::Default);
            // The species is written over whatever Hatch left in the record, so the test gets
            // exactly the one it asked for.
            slot.creatureData.creatureID = *species;
            // Three days ahead, so that the creature stays well while the frames run; a test that
            // wants it sick moves this date into the past.
            slot.creatureData.SetSickDate(DateTime::Now().AddDays(3));
        }
        PlayerData::Save();
        // A reference into the slot itself, not a copy: a test can change the record while the
        // scene runs and the display follows it.
        return slot.creatureData;
    }

    // As ScreenSceneTest::MakeScreenScene, with the creature display element in the screen's canvas;
    // the home screen is a placeholder (the creature alone) or the authored menu.
    DeviceManager& MakeDisplayScene(bool homeMenu = false)
    {
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.AddComponent<engine::Camera>();
        mainCamera = &cameraObject.AddComponent<DeviceCamera>();

        engine::GameObject& root = engine::GameObject::Create("DeviceManager");
        // The root stays inactive until the references below are set, so that the components under
        // it do not wake with some of them still null.
        root.SetActive(false);
        DeviceManager& manager = root.AddComponent<DeviceManager>();
        engine::GameObject& prototype = engine::GameObject::Create("Template", root.transform());
        Device& device = prototype.AddComponent<Device>();
        engine::GameObject& container = engine::GameObject::Create("Container", prototype.transform());
        auto& viewManager = engine::GameObject::Create("View", container.transform()).AddComponent<SettableViewManager>();
        auto& bubbler = container.AddComponent<DeviceBubbler>();

        engine::GameObject* screenTemplate = engine::Templates::Load("Devices/Elements/ScreenManager");
        EXPECT_NE(screenTemplate, nullptr);
        engine::GameObject& screen = engine::Instantiate(*screenTemplate, &prototype.transform(), false);
        // The placeholders show the egg and the creature alone, without a screen's own drawing.
        const nlohmann::json references { { "_homeScreen", homeMenu ? "Devices/Screens/Home/HomeScreen" : "" }, { "_homeEggScreen", "" } };
        // Overwrites two of the screen's authored references by their field names, before anything
        // wakes. An empty path makes the placeholder that the tests recognise by its label, such
        // as "placeholder Home_Egg".
        engine::JsonFieldReader reader(references, "test", "ScreenReferences");
        screen.GetComponent<ScreenReferences>()->Fields(reader);
        engine::Transform* canvas = screen.transform().Find("Canvas");
        EXPECT_NE(canvas, nullptr);

        engine::GameObject* displayTemplate = engine::Templates::Load("Devices/Elements/CreatureManager");
        EXPECT_NE(displayTemplate, nullptr) << "the creature display element does not load";
        engine::GameObject& display = engine::Instantiate(*displayTemplate, canvas, false);
        // The argument includes inactive objects, which everything under the root still is at this
        // point.
        auto* creature = display.GetComponentInChildren<CreatureManager>(true);
        EXPECT_NE(creature, nullptr);

        // From here on come bare objects that only fill the device's remaining references; nothing
        // authored is loaded for them.
        engine::GameObject& target = engine::GameObject::Create("CameraTarget", prototype.transform());
        target.AddComponent<engine::Camera>();
        auto& cameraTarget = target.AddComponent<DeviceCameraTarget>();
        auto& pooper = engine::GameObject::Create("Pooper", prototype.transform()).AddComponent<DevicePooper>();
        auto& history = engine::GameObject::Create("History", prototype.transform()).AddComponent<DeviceHistoryCamera>();
        auto& regions = engine::GameObject::Create("DefaultRegions", prototype.transform()).AddComponent<DeviceViewCameraRegions>();
        // Fields are set by the string of their name, so renaming one in its class means changing
        // it here too.
        ReferenceSetter::Set(device, "_deviceCameraTarget", cameraTarget);
        ReferenceSetter::Set(device, "_defaultCameraRegions", regions);
        ReferenceSetter::Set(device, "_screenManager", *screen.GetComponent<ScreenManager>());
        ReferenceSetter::Set(device, "_creatureManager", *creature);
        ReferenceSetter::Set(device, "_deviceContainer", container);
        ReferenceSetter::Set(device, "_deviceViewManager", viewManager);
        ReferenceSetter::Set(device, "_pooper", pooper);
        ReferenceSetter::Set(device, "_bubbler", bubbler);
        ReferenceSetter::Set(device, "_historyCamera", history);
        ReferenceSetter::Set(manager, "_defaultDevice", device);
        ReferenceSetter::Set(manager, "_deviceCamera", *mainCamera);
        templateDevice = &device;
        // Wakes the whole tree at once, now that the references are in place. The tests then ask
        // the manager for device 0 instead of using the template built here.
        root.SetActive(true);
        return manager;
    }

    static CreatureManager& CreatureOf(const Device& device) { return *device.CreatureDisplay(); }
    // Only reads back what was last drawn and renders nothing itself, so a change shows up here
    // after a frame has run.
    static engine::Image Rendered(const Device& device) { return RendererOf(device).RenderTexture()->ReadPixels(); }

    // Writes the picture under the tests' output folder, replacing one of the same name. Tests
    // call it before their expectations, so the picture is there to look at when one fails.
    static void Keep(const engine::Image& image, const std::string& name)
    {
        std::filesystem::create_directories(SCREENS_TEST_OUTPUT);
        engine::PngCodec::WriteFile(std::filesystem::path(SCREENS_TEST_OUTPUT) / (name + ".png"), image);
    }

    // The texels where the frame the view's sprite renderer shows is drawn, centred on the screen, and
    // those that differ from it: ink where the frame has ink, paper where it is clear, nothing else
    // inked anywhere on the screen outside `ignored` (a rectangle in texels, for other widgets).
    struct Comparison {
        // Counts the opaque texels of the source frame, not of the screen. Tests require a minimum
        // of it, because a wholly clear frame would match a blank screen with nothing wrong.
        int inked = 0;
        int wrong = 0;
    };
    // Takes the frame the renderer holds at the time of the call, so no frame may run between
    // reading the screen and comparing, or an animated sprite could have moved on. `ignored` is
    // left, bottom, right, top with the last two exclusive; the default is empty and ignores
    // nothing.
    static Comparison CompareWithFrame(const engine::Image& screen, const engine::SpriteRenderer& renderer, glm::ivec4 ignored = {})
    {
        Comparison result;
        const engine::Sprite* sprite = renderer.sprite();
        EXPECT_NE(sprite, nullptr);
        if (!sprite)
            return result;
        // The sheet's picture as it is on disc; the frame's rect counts from its bottom left.
        const std::string sheet = sprite->resourcePath().substr(0, sprite->resourcePath().find('#'));
        // The part of the resource path from '#' on is dropped to get the sheet's file; a path
        // without one is used whole, as the search then yields the string's full length.
        std::ifstream file(std::filesystem::path(ZOFZOF_ASSETS_DIR) / (sheet + ".png"), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::optional<engine::Image> picture = engine::PngCodec::Decode(bytes);
        EXPECT_TRUE(picture.has_value()) << sheet;
        if (!picture)
            return result;
        const glm::ivec4 rect(sprite->rect());
        // The frame is taken as square, its width serving for both axes. One 32 pixels wide gives
        // a side of 64 texels and an origin of (128 - 64) / 2 = 32.
        const int side = rect.z * TEXELS_PER_UNIT;
        const int origin = (ScreenRenderer::RENDER_SIZE - side) / 2;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                const engine::Color32 texel = screen.GetPixel(x, y);
                const bool inFrame = x >= origin && x < origin + side && y >= origin && y < origin + side;
                const bool inIgnored = x >= ignored.x && x < ignored.z && y >= ignored.y && y < ignored.w;
                if (!inFrame) {
                    // Outside the frame only ink is wrong; greys and colours there pass.
                    if (IsInk(texel) && !inIgnored)
                        ++result.wrong;
                    continue;
                }
                // Each source pixel covers 2 x 2 texels, and the integer division maps them back:
                // with an origin of 32, texels 34 and 35 both read column 1 of the frame.
                const engine::Color32 source
                    = picture->GetPixel(rect.x + (x - origin) / TEXELS_PER_UNIT, rect.y + (y - origin) / TEXELS_PER_UNIT);
                // An opaque pixel is wrong only where the screen shows paper, so a shade between
                // the two passes, and `ignored` does not excuse it. Partly transparent pixels are
                // not judged at all.
                if (source.a == 255) {
                    ++result.inked;
                    result.wrong += IsPaper(texel) ? 1 : 0;
                } else if (source.a == 0 && !inIgnored) {
                    result.wrong += IsInk(texel) ? 1 : 0;
                }
            }
        return result;
    }

    // Set by each test from MakeDisplayScene, once the slot is prepared; the local of the same
    // name in that method does not fill it.
    DeviceManager* manager = nullptr;
};

} // namespace

TEST_F(CreatureScreenRenderTest, AnEggOnTheScreenIsDrawnPixelForPixel)
{
    PrepareSlot0(EggID::Spotted, std::nullopt);
    manager = &MakeDisplayScene();
    Frames(4);
    const Device& device = *manager->GetDevice(0);
    // The placeholder draws nothing of its own, which is what lets the comparison treat any other
    // ink as wrong.
    ASSERT_EQ(LabelOf(Shown(device)), "placeholder Home_Egg");
    // The egg's sprite belongs to the shown screen, while a hatched creature's belongs to the view
    // of the creature display.
    const auto* egg = Shown(device)->gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(CreatureOf(device).View(), nullptr) << "no creature beside the egg";

    const engine::Image screen = Rendered(device);
    Keep(screen, "egg_on_screen");
    const Comparison egg_frame = CompareWithFrame(screen, *egg);
    // Counted in texels, so 200 stands for 50 opaque pixels of the frame.
    EXPECT_GT(egg_frame.inked, 200) << "the egg frame is mostly clear";
    EXPECT_EQ(egg_frame.wrong, 0) << "see " << SCREENS_TEST_OUTPUT << "/egg_on_screen.png";
}

TEST_F(CreatureScreenRenderTest, ACreatureOnTheScreenIsDrawnPixelForPixelAndHidesWithItsDisplay)
{
    PrepareSlot0(EggID::Plain, CreatureID::Bee);
    manager = &MakeDisplayScene();
    Frames(4);
    const Device& device = *manager->GetDevice(0);
    ASSERT_EQ(LabelOf(Shown(device)), "placeholder Home_Default");
    CreatureView* view = CreatureOf(device).View();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(CreatureOf(device).Visible());
    const auto* sprite = view->gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);

    const engine::Image shown = Rendered(device);
    Keep(shown, "creature_on_screen");
    const Comparison frame = CompareWithFrame(shown, *sprite);
    EXPECT_GT(frame.inked, 200);
    EXPECT_EQ(frame.wrong, 0) << "see " << SCREENS_TEST_OUTPUT << "/creature_on_screen.png";

    CreatureOf(device).SetVisible(false);
    // Lets the camera draw once without the creature before the texture is read again.
    Frame();
    const engine::Image hidden = Rendered(device);
    Keep(hidden, "creature_hidden");
    int ink = 0;
    for (int y = 0; y < hidden.height(); ++y)
        for (int x = 0; x < hidden.width(); ++x)
            ink += IsInk(hidden.GetPixel(x, y)) ? 1 : 0;
    EXPECT_EQ(ink, 0) << "a hidden creature leaves the screen blank";
}

TEST_F(CreatureScreenRenderTest, TheSicknessMarkAndTheHeartsDrawOverTheCreature)
{
    PlayerCreatureData& record = PrepareSlot0(EggID::Plain, CreatureID::Default);
    manager = &MakeDisplayScene();
    Frames(2);
    const Device& device = *manager->GetDevice(0);
    // Changed in the live record, after the scene has started, so the mark has to appear without
    // the scene being built again.
    record.SetSickDate(DateTime::Now().AddHours(-1));
    Frames(2);
    const engine::Image sick = Rendered(device);
    Keep(sick, "creature_sick");
    // The mark's 8 x 8 units stand at (20, 10) from the centre, right of the creature and below the
    // home menu's top row: texels 96..112 across, 76..92 up.
    int markInk = 0;
    // At two texels a unit the mark's centre lies at 64 + 2 * 20 = 104 across and 64 + 2 * 10 = 84
    // up, and its half width of 4 units is 8 texels, hence 96..112 and 76..92.
    for (int y = 76; y < 92; ++y)
        for (int x = 96; x < 112; ++x)
            markInk += IsInk(sick.GetPixel(x, y)) ? 1 : 0;
    EXPECT_GT(markInk, 20) << "no sickness mark drawn";
    const auto* sprite = CreatureOf(device).View()->gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    // The same square is passed as ignored, so the mark's ink is excused there while the rest of
    // the screen must still match the creature's frame.
    EXPECT_EQ(CompareWithFrame(sick, *sprite, { 96, 76, 112, 92 }).wrong, 0) << "the mark is all that was added";

    ScreensOf(device).SpawnHeart();
    Frames(20);
    const engine::Image hearts = Rendered(device);
    Keep(hearts, "creature_heart");
    int heartInk = 0;
    // The strip is searched over its full height, so the count does not depend on how far the
    // heart has risen.
    for (int y = 0; y < hearts.height(); ++y)
        for (int x = 0; x < 30; ++x) // the heart rises in column 5 (the scripted random's minimum)
            heartInk += IsInk(hearts.GetPixel(x, y)) ? 1 : 0;
    EXPECT_GT(heartInk, 10) << "no heart drawn";
}

// A creature sick after days away shows its mark on the home screen beside it, clear of every menu
// icon: what the sickness adds to the picture lies outside the icons' squares.
TEST_F(CreatureScreenRenderTest, OnTheHomeMenuTheSicknessMarkStaysClearOfTheIcons)
{
    PlayerCreatureData& record = PrepareSlot0(EggID::Plain, CreatureID::Default);
    manager = &MakeDisplayScene(true);
    Frames(3);
    const Device& device = *manager->GetDevice(0);
    AbstractScreen* home = Shown(device);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->transform().Find("Icons"), nullptr) << "the home menu is not shown";
    // The picture before the sickness is the baseline: the icons are in both pictures, so only
    // what changed between them is examined.
    const engine::Image healthy = Rendered(device);
    Keep(healthy, "home_menu_healthy");

    record.SetSickDate(DateTime::Now().AddHours(-1));
    Frames(3);
    const engine::Image sick = Rendered(device);
    Keep(sick, "home_menu_sick");

    // The icons' squares in texels (from the bottom left, the screen's centre at 64, 64).
    struct Square {
        int left, bottom, right, top;
    };
    std::map<std::string, Square> icons;
    engine::Transform& row = *home->transform().Find("Icons");
    for (int i = 0; i < row.childCount(); ++i) {
        engine::GameObject& icon = row.GetChild(i).gameObject();
        const auto* rect = icon.GetComponent<engine::ui::RectTransform>();
        // Keeps the children whose name starts with "Icon"; searching backwards from position 0
        // can match only at the very start.
        if (!rect || icon.Name().rfind("Icon", 0) != 0)
            continue;
        // Position and size are used as offsets from the screen's centre, which holds for icons
        // anchored and pivoted at their middle in a row that is itself centred.
        const glm::vec2 at = rect->anchoredPosition();
        const glm::vec2 half = rect->sizeDelta() / 2.f;
        // An icon 8 units square at (-20, 24) would get left 64 + 2 * -24 = 16, right 32, bottom
        // 104 and top 120.
        icons[icon.Name()]
            = { static_cast<int>(64 + TEXELS_PER_UNIT * (at.x - half.x)), static_cast<int>(64 + TEXELS_PER_UNIT * (at.y - half.y)),
                  static_cast<int>(64 + TEXELS_PER_UNIT * (at.x + half.x)), static_cast<int>(64 + TEXELS_PER_UNIT * (at.y + half.y)) };
    }
    // Guards the check below from passing on an empty or short list; icons sharing a name would
    // fall into one entry and fail here too.
    ASSERT_EQ(icons.size(), 7u);
    // The creature's own frames change as it idles; the mark is what is new right of it.
    int markInk = 0;
    std::map<std::string, int> covered;
    for (int y = 0; y < sick.height(); ++y) {
        for (int x = 0; x < sick.width(); ++x) {
            // A change counts in either direction, ink gained or ink lost.
            if (IsInk(healthy.GetPixel(x, y)) == IsInk(sick.GetPixel(x, y)))
                continue;
            // The mark begins at texel 96, so 88 leaves some margin while keeping out idle changes
            // further left. The icon check that follows has no such limit and looks at changes
            // across the whole width.
            markInk += x >= 88 ? 1 : 0;
            for (const auto& [name, square] : icons)
                if (x >= square.left && x < square.right && y >= square.bottom && y < square.top)
                    ++covered[name];
        }
    }
    // Without this, a mark that was never drawn would satisfy the next expectation.
    EXPECT_GT(markInk, 20) << "no sickness mark drawn; see " << SCREENS_TEST_OUTPUT << "/home_menu_sick.png";
    EXPECT_EQ(covered, (std::map<std::string, int> {}))
        << "icon texels the mark changed; see " << SCREENS_TEST_OUTPUT << "/home_menu_sick.png";
}
