/*
 * Tests the catalogues in three groups: lookup and fallback rules on small test data, skin colours
 * read from generated textures, and completeness of the game's own data. The fixtures come from
 * the save environment, which unloads the catalogues first, so the first Instance() call in a test
 * loads from the root chosen for it. A test that changes the root itself has to unload them again
 * afterwards. Log captures are opened just before the call whose message is checked.
 */
#include "tests/data/save/SaveTestEnvironment.h"

#include "data/catalogues/DeviceSkinUtils.h"
#include "data/catalogues/SkinTexture.h"
#include "engine/render/PngCodec.h"

#include <fstream>

#include <set>

namespace {

// The small test catalogues: lookup rules.

class CatalogueRulesTest : public SaveTestEnvironment { };

TEST_F(CatalogueRulesTest, SpeciesLookupsFollowAuthorOrder)
{
    const CreatureDatabase* database = CreatureDatabase::Instance();
    ASSERT_NE(database, nullptr);
    const CreatureProperties* shadow = database->GetCreature(CreatureID::Shadow);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->Difficulty(), 2) << "the first of two records with one id wins";
    EXPECT_EQ(shadow->SleepTime(), 14400) << "an unflagged tunable reads its default";
    EXPECT_EQ(shadow->FunEmptyTime(), 3600);
    EXPECT_EQ(database->AvailableCount(), 2) << "None is not counted even when flagged available";

    const CreatureProperties* species = database->GetCreature(CreatureID::Default);
    EXPECT_EQ(species->GetFoodPreference(CreatureFood::Fruit_Apple), CreaturePreference::Like);
    EXPECT_EQ(species->GetFoodPreference(CreatureFood::Fruit_Melon), CreaturePreference::None);
    EXPECT_EQ(species->GetGamePreference(CreatureGame::School_Math), CreaturePreference::Dislike);

    // Opened after the successful lookups, so the capture belongs to the failing one: an unknown
    // species gives null and a warning, not a substitute record.
    engine::LogCapture log;
    EXPECT_EQ(database->GetCreature(CreatureID::Fireball), nullptr);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Warning, "[CreatureDatabase] Creature 'Fireball' was not found"));
}

TEST_F(CatalogueRulesTest, EggTimesFollowTheirFlags)
{
    const EggDatabase* database = EggDatabase::Instance();
    EXPECT_EQ(database->GetEgg(EggID::Spotted)->TimeUntilDeath(), 108000);
    EXPECT_EQ(database->GetEgg(EggID::Cool)->TimeUntilDeath(), 50000);
    EXPECT_EQ(database->AvailableCount(), 3);
    engine::LogCapture log;
    EXPECT_EQ(database->GetEgg(EggID::Fire), nullptr);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Warning, "[EggDatabase] Egg 'Fire' was not found"));
}

TEST_F(CatalogueRulesTest, SkinsCombineTheirDeviceAndBaseSkin)
{
    const DeviceDatabase* database = DeviceDatabase::Instance();
    // A skin ID joins the device and the base skin with a dash: here the device is "badge" and the
    // base skin "midnight".
    const auto* badgeMidnight = database->GetSkinFromID("badge-midnight");
    ASSERT_NE(badgeMidnight, nullptr);
    EXPECT_EQ(badgeMidnight->ParentDeviceProperties()->ID(), "badge");
    EXPECT_EQ(badgeMidnight->BuyPrice(), 40);
    EXPECT_EQ(badgeMidnight->LevelRequirement(), 6);
    // A price does not put a skin on sale: this one costs 40 and still can't be bought.
    EXPECT_FALSE(badgeMidnight->IsBuyable()) << "the base skin is not for sale";

    engine::LogCapture log;
    // The test data has no base skin "cream", so the skin takes "sunset" for its base and its name
    // path. The lookup still succeeds; IsBasicSkinValid and the Info line are what give the
    // fallback away.
    const auto* badgeCream = database->GetSkinFromID("badge-cream");
    EXPECT_EQ(badgeCream->BaseSkinID(), "sunset");
    EXPECT_EQ(badgeCream->BuyPrice(), 35);
    EXPECT_EQ(badgeCream->LocalisationNamePath(), "device skins/sunset/name");
    EXPECT_FALSE(badgeCream->IsBasicSkinValid());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Basic Skin 'cream' is not valid. returning default"));

    EXPECT_EQ(database->GetDefaultUnlockedIDs(), std::vector<std::string> { "zof-sunset" }) << "an unavailable device gives none";
    EXPECT_TRUE(database->IsSkinNone("none"));
    EXPECT_FALSE(database->IsSkinNone("zof-midnight"));
    EXPECT_EQ(database->GetDeviceFromIndex(1)->IconPath(), "DeviceThumbnails/badge-midnight");
    EXPECT_EQ(database->GetDeviceFromIndex(1)->ScenePath(), "Assets/_Game/Scenes/Devices/scene_device_badge");

    // A second capture, so the index error is not mixed with the fallback messages gathered above.
    engine::LogCapture outOfRange;
    EXPECT_EQ(database->GetDeviceFromIndex(0)->GetSkin(2), nullptr);
    EXPECT_TRUE(outOfRange.ContainsExactly(engine::LogLevel::Error, "[DeviceProperties] Skin at index '2' does not exist!"));
}

TEST_F(CatalogueRulesTest, AvatarItemsFitTheirSlots)
{
    const AvatarDatabase* database = AvatarDatabase::Instance();
    // An item that fits the slot comes back as it is. One of the wrong kind, such as a colour
    // asked for as a shirt, or an unknown ID is replaced by an item that does fit.
    EXPECT_EQ(database->GetValidItemWithID("color_blue", AvatarSlot::ShirtColor)->ID(), "color_blue");
    EXPECT_EQ(database->GetValidItemWithID("color_blue", AvatarSlot::Shirt)->ID(), "shirt_tee");
    EXPECT_EQ(database->GetValidItemWithID("no_such_item", AvatarSlot::Hair)->ID(), "hair_short");
    EXPECT_EQ(database->GetDefaultUnlockedIDs().size(), 6u) << "an unavailable item is never a default";

    // The "none" item is a real record with an icon but an empty template path, so callers must
    // expect that path to be empty.
    const AvatarItemProperties* none = database->GetItemWithID("hair_none");
    EXPECT_TRUE(none->IsNone());
    EXPECT_EQ(none->IconPath(), "Avatar/img_icon_none");
    EXPECT_EQ(none->TemplatePath(), "");
    EXPECT_EQ(database->GetItemWithID("color_blue")->IconPath(), "Avatar/img_icon_color");
    EXPECT_EQ(database->GetItemWithID("hair_long")->IconPath(), "Avatar/img_icon_hair_long");
    EXPECT_EQ(database->GetItemWithID("hair_long")->LocalisationNamePath(), "avatar/items/hair_long/name");
    // Both are filled in by GetIconColors. The expected shadow is the colour times 0.9 with alpha
    // left at 1: (1, 0, 1) becomes (0.9, 0, 0.9).
    glm::vec4 color, shadow;
    database->GetItemWithID("hair_long")->GetIconColors(color, shadow);
    EXPECT_EQ(color, glm::vec4(1, 0, 1, 1));
    EXPECT_EQ(shadow, glm::vec4(0.9f, 0, 0.9f, 1));

    // Raw numbers are cast so the rule can be tried between and beyond the named slots. Sign alone
    // does not decide it: -2 uses no template while -5 does, and 4000 does while 4001 does not.
    for (int slot : { -100, -2, -1, 1001, 3001, 4001, 4501, 5000, 6000 })
        EXPECT_FALSE(AvatarDatabase::DoesSlotUseTemplate(static_cast<AvatarSlot>(slot))) << slot;
    for (int slot : { 0, 4000, -5 })
        EXPECT_TRUE(AvatarDatabase::DoesSlotUseTemplate(static_cast<AvatarSlot>(slot))) << slot;
}

TEST_F(CatalogueRulesTest, AMissingCatalogueIsAbsentNotACrash)
{
    // The test's data folder has no catalogue files. The root must change before the unload, or
    // the next Instance() call could load from the old one.
    TestRun::Current().UseAssets(DataFolder());
    UnloadCatalogues();
    engine::LogCapture log;
    EXPECT_EQ(CreatureDatabase::Instance(), nullptr);
    EXPECT_EQ(DeviceDatabase::Instance(), nullptr);
    PlayerData record; // a new record without catalogues still works
    EXPECT_FALSE(record.IsAvatarItemUnlocked("frame_white"));
    EXPECT_EQ(record.CurrentBackgroundID(), "office");
}

// Skin colours from the 4 x 4 cell texture.

std::vector<unsigned char> CoordinatePng(int size)
{
    // Each pixel holds its own column in red and its row from the bottom in green.
    engine::Image image(size, size);
    // Coordinates are stored in one byte each, so a size of up to 256 keeps them exact: the last
    // column is then 255.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.SetPixel(x, y, { static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255 });
    return engine::PngCodec::Encode(image);
}

// One case: x and y name the cell, column and row the pixel expected at its centre. Rows count
// from the bottom while cells count from the top. In a 256 pixel texture a cell is 64 wide, so
// cell (2, 2) has column 2 * 64 + 32 = 160 and row 256 - (2 * 64 + 32) = 96.
struct Cell {
    int x;
    int y;
    int column;
    int row;
};

// Serves both the parameterised test and the plain ones below; the plain ones have no parameter
// and must not call GetParam.
class SkinCellTest : public SaveTestEnvironment, public ::testing::WithParamInterface<Cell> { };

TEST_P(SkinCellTest, ReadsTheCentreOfTheCell)
{
    auto texture = SkinTexture::Decode(CoordinatePng(256));
    ASSERT_NE(texture, nullptr);
    glm::vec4 color = DeviceSkinUtils::GetColorFromCell(texture.get(), GetParam().x, GetParam().y);
    // Channels come back as fractions of 1. Rounding, rather than truncating, keeps a value such
    // as 159.99 from reading as 159.
    EXPECT_EQ(static_cast<int>(std::lround(color.r * 255)), GetParam().column);
    EXPECT_EQ(static_cast<int>(std::lround(color.g * 255)), GetParam().row);
}

// Cells with y 0 and y 3 are both here, so a vertical flip would swap rows 224 and 32 and fail.
INSTANTIATE_TEST_SUITE_P(Catalogue, SkinCellTest,
    ::testing::Values(Cell { 2, 2, 160, 96 }, Cell { 0, 3, 32, 32 }, Cell { 0, 0, 32, 224 }, Cell { 3, 2, 224, 96 }));

TEST_F(SkinCellTest, WithoutATextureTheColourIsMagenta)
{
    EXPECT_EQ(DeviceSkinUtils::GetColorFromCell(nullptr, 1, 1), glm::vec4(1, 0, 1, 1));
}

TEST_F(SkinCellTest, SkinColoursFollowTheTexture)
{
    // Builds a small asset root of its own: the test device database plus one generated texture.
    // Creating "Skins" also creates "assets", which the copy below needs.
    std::filesystem::path skins = DataFolder() / "assets" / "Skins";
    std::filesystem::create_directories(skins);
    std::filesystem::copy_file(std::filesystem::path(ZOFZOF_TEST_DATA_DIR) / "catalogues" / "device_database.json",
        DataFolder() / "assets" / "device_database.json");
    auto png = CoordinatePng(64);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything loads the file.
    std::ofstream(skins / "skin_test.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    TestRun::Current().UseAssets(DataFolder() / "assets");
    UnloadCatalogues();

    const auto* skin = DeviceDatabase::Instance()->GetSkinFromID("zof-sunset");
    const auto& colors = skin->SkinColors();
    // At 64 pixels a cell is 16 wide and its centre 8 in. Column 40 is 2 * 16 + 8 and row 24 is 64
    // - (2 * 16 + 8), so the screen pixel colour comes from cell (2, 2). The icon's column 8 lies
    // in the first column of cells.
    EXPECT_EQ(static_cast<int>(std::lround(colors.Screen_Pixel().r * 255)), 40);
    EXPECT_EQ(static_cast<int>(std::lround(colors.Screen_Pixel().g * 255)), 24);
    EXPECT_EQ(static_cast<int>(std::lround(colors.UI_Icon().r * 255)), 8);
    // A base skin whose material is missing gets magenta defaults.
    EXPECT_EQ(DeviceDatabase::Instance()->GetSkinFromID("zof-midnight")->SkinColors().UI_Icon(), glm::vec4(1, 0, 1, 1));
}

TEST_F(SkinCellTest, BrokenPngIsRefused)
{
    // Starts like a PNG but ends after seven bytes, one short of the format's signature.
    std::vector<unsigned char> junk { 0x89, 'P', 'N', 'G', 1, 2, 3 };
    EXPECT_EQ(SkinTexture::Decode(junk), nullptr);
}

// The game's own catalogues: complete and consistent.

class GameCatalogueTest : public GameCatalogueEnvironment { };

TEST_F(GameCatalogueTest, EverySpeciesHasARecord)
{
    const CreatureDatabase* database = CreatureDatabase::Instance();
    ASSERT_NE(database, nullptr);
    engine::LogCapture log;
    for (CreatureID id : EnumUtils<CreatureID>::GetValues()) {
        // These two enumerators are not species and have no record; asking for None is tested on
        // its own below.
        if (id == CreatureID::None || id == CreatureID::Unknown)
            continue;
        const CreatureProperties* species = database->GetCreature(id);
        // An assertion rather than an expectation, as the next line dereferences the record.
        ASSERT_NE(species, nullptr) << EnumName(id);
        EXPECT_GT(species->ExperienceRequiredToComplete(), 0) << EnumName(id);
    }
    EXPECT_TRUE(database->GetCreature(CreatureID::Default)->IsAvailableInGame());
    EXPECT_EQ(database->GetCreature(CreatureID::None), nullptr);
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Warning, "[CreatureDatabase] Creature 'None' was not found"));
    // Name paths are lower-cased, while the template path keeps the enumerator's own capitals, as
    // in "Creature_IceCream".
    EXPECT_EQ(database->GetCreature(CreatureID::Big_Spotted)->LocalisationNamePath(), "creature/big_spotted/name");
    EXPECT_EQ(database->GetCreature(CreatureID::Fish_Angler)->HighResolutionArtPath(), "Creatures/img_creature_fish_angler_art");
    EXPECT_EQ(database->GetCreature(CreatureID::IceCream)->TemplatePath(), "Creatures/Creature_IceCream");
}

TEST_F(GameCatalogueTest, EveryDeviceOfTheSceneTableHasItsTenBaseSkins)
{
    const DeviceDatabase* database = DeviceDatabase::Instance();
    ASSERT_NE(database, nullptr);
    std::set<std::string> devices;
    for (int i = 0; i < database->DeviceCount(); ++i)
        devices.insert(database->GetDeviceFromIndex(i)->ID());
    for (Scenes scene : EnumUtils<Scenes>::GetValues()) {
        std::string name = EnumName(scene);
        // The prefix is 13 characters long, so "scene_device_badge" leaves "badge", which must be
        // a known device. The "none" scene stands for no device and is left out.
        if (name.rfind("scene_device_", 0) == 0 && name != "scene_device_none") {
            EXPECT_TRUE(devices.count(name.substr(13))) << name;
        }
    }
    // The count together with the ten distinct names below leaves no room for an extra base skin.
    EXPECT_EQ(database->BasicSkins().size(), 10u);
    for (const char* basic : { "sunset", "midnight", "cream", "bubblegum", "electric", "sorbet", "ice", "citrus", "sakura", "spice" }) {
        EXPECT_TRUE(database->DoesBasicExist(basic)) << basic;
        // Every base skin's material has its cell texture.
        auto texture = SkinTexture::Load(database->GetBasicFromID(basic).MaterialPath());
        EXPECT_NE(texture, nullptr) << basic;
    }
    // The fallback is tied to the order of the data: sunset has to stay the first base skin.
    EXPECT_EQ(database->GetBasicFromID("sunset").ID(), database->BasicSkins().front().ID()) << "sunset is the fallback";
    ASSERT_NE(database->GetSkinFromID(DeviceDatabase::DeviceDefault), nullptr);
    EXPECT_TRUE(database->GetSkinFromID(DeviceDatabase::DeviceDefault)->IsUnlockedByDefault());
    for (int i = 0; i < database->DeviceCount(); ++i) {
        const DeviceProperties* device = database->GetDeviceFromIndex(i);
        // A skin with an unknown base would quietly take on the fallback's look, so validity is
        // asked for explicitly.
        for (int s = 0; s < device->SkinCount(); ++s)
            EXPECT_TRUE(device->GetSkin(s)->IsBasicSkinValid()) << device->GetSkin(s)->ID();
    }
}

TEST_F(GameCatalogueTest, EveryEggAvatarSlotAndBackgroundIsThere)
{
    const EggDatabase* eggs = EggDatabase::Instance();
    ASSERT_NE(eggs, nullptr);
    for (EggID id : EnumUtils<EggID>::GetValues()) {
        if (id != EggID::None && id != EggID::Unknown) {
            EXPECT_NE(eggs->GetEgg(id), nullptr) << EnumName(id);
        }
    }
    // Hint paths are numbered from zero, so index 2 ends in "/2".
    EXPECT_EQ(eggs->GetEgg(EggID::Cool)->LocalisationHintPaths()[2], "eggs/cool/hints/2");

    const AvatarDatabase* avatar = AvatarDatabase::Instance();
    ASSERT_NE(avatar, nullptr);
    PlayerAvatarSlotData defaults = avatar->GetDefaults();
    for (AvatarSlot slot :
        { AvatarSlot::FrameBackground, AvatarSlot::SkinColor, AvatarSlot::HairColor, AvatarSlot::Hair, AvatarSlot::FaceHair,
            AvatarSlot::EyeColor, AvatarSlot::FaceEyes, AvatarSlot::FaceEyebrows, AvatarSlot::FaceEars, AvatarSlot::FaceNose,
            AvatarSlot::FaceMouth, AvatarSlot::Shirt, AvatarSlot::ShirtColor, AvatarSlot::Accessory, AvatarSlot::AccessoryColor }) {
        const AvatarItemProperties* item = avatar->GetItemWithID(defaults.Get(slot));
        ASSERT_NE(item, nullptr) << EnumName(slot);
        // Comparing pointers works because both lookups return the catalogue's own record; a
        // default of the wrong kind would come back as a different item.
        EXPECT_EQ(avatar->GetValidItemWithID(item->ID(), slot), item) << EnumName(slot) << " default fits its slot";
        EXPECT_TRUE(item->IsUnlockedByDefault()) << item->ID();
    }

    const BackgroundDatabase* backgrounds = BackgroundDatabase::Instance();
    ASSERT_NE(backgrounds, nullptr);
    EXPECT_EQ(backgrounds->Count(), 12);
    EXPECT_EQ(backgrounds->GetDefaultUnlockedIDs(), std::vector<std::string> { "office" });
    for (int i = 0; i < backgrounds->Count(); ++i) {
        const BackgroundProperties* background = backgrounds->GetBackgroundFromIndex(i);
        // The scene name is derived from the ID, so "office" must belong to
        // "scene_background_office". Renaming either one alone fails here.
        EXPECT_EQ(EnumName(background->Scene()), "scene_background_" + background->ID());
    }
    EXPECT_EQ(backgrounds->GetBackgroundFromID("lodge")->PhotoSpritePath(), "BackgroundPictures/img_bg_photo_lodge");
}

} // namespace
