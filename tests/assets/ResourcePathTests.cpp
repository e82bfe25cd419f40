/*
 * Walks the resource paths that the catalogues, the templates and the scenes name and fails on
 * those with nothing behind them. The catalogue walks and the two file walks feed one
 * ResourceWalker, which gathers the misses, so a single run reports them together instead of
 * stopping at the first. The other tests turn to the walker itself: they write small assets into a
 * folder of their own, point the run at it and compare what is reported with what should be.
 */
#include "tests/assets/ResourceWalker.h"

#include "data/catalogues/AvatarDatabase.h"
#include "data/catalogues/BackgroundDatabase.h"
#include "data/catalogues/CreatureDatabase.h"
#include "data/catalogues/DeviceDatabase.h"
#include "data/catalogues/EggDatabase.h"
#include "data/vocabulary/EnumText.h"
#include "engine/resources/Resources.h"
#include "foundation/scenes/SceneTable.h"
#include "tests/support/RuntimeTest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using Kind = ResourceWalker::Kind;

// Starts each test on the packaged assets. A test that wants its own files writes them with Write
// and switches over with UseOwnAssets; both use the same folder, and the tests below call them in
// either order.
class ResourcePaths : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        run().UseAssets(ZOFZOF_ASSETS_DIR);
    }

    // Writes a file under a resource root of the test's own.
    void Write(const std::string& relative, const std::string& text)
    {
        auto file = dataFolder() / "assets" / relative;
        // An output stream does not create folders, so without this a file in a new subfolder
        // would silently not be written.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a walker reads it.
        std::ofstream(file, std::ios::binary) << text;
    }

    // Catalogues read from the packaged assets so far are forgotten.
    void UseOwnAssets()
    {
        run().UseAssets(dataFolder() / "assets");
        CreatureDatabase::Unload();
        EggDatabase::Unload();
        DeviceDatabase::Unload();
        AvatarDatabase::Unload();
        BackgroundDatabase::Unload();
    }
};

// The scene file of a path in the build table; empty when the table has no such scene.
std::string SceneResourceOf(std::string_view buildPath)
{
    for (const auto& row : SceneTable::Rows())
        if (SceneTable::PathOf(row) == buildPath)
            return SceneTable::ResourceOf(row);
    return {};
}

// The same lookup by enum value, for entries that name their scene that way. Here too the first
// matching row wins, and an empty result means that there is no scene file to check.
std::string SceneResourceOf(Scenes scene)
{
    for (const auto& row : SceneTable::Rows())
        if (row.scene == scene)
            return SceneTable::ResourceOf(row);
    return {};
}

void WalkCreatures(ResourceWalker& walker)
{
    const CreatureDatabase* database = CreatureDatabase::Instance();
    // A catalogue that did not load names no paths and would otherwise pass, so it is reported as
    // a miss itself. The other catalogue walks do the same.
    if (!database) {
        walker.AddMissing(CreatureDatabase::RESOURCE_PATH, "the catalogue did not load");
        return;
    }
    for (const auto& creature : database->Creatures()) {
        if (creature.ID() == CreatureID::None || creature.ID() == CreatureID::Unknown)
            continue;
        // The label goes with each path into the walker, so a miss can be traced to the entry and
        // the use that named it.
        const std::string where = std::string(CreatureDatabase::RESOURCE_PATH) + " " + EnumName(creature.ID());
        walker.Check(Kind::Template, creature.TemplatePath(), where + " view");
        walker.Check(Kind::Picture, creature.HighResolutionArtPath(), where + " art");
    }
}

void WalkEggs(ResourceWalker& walker)
{
    const EggDatabase* database = EggDatabase::Instance();
    if (!database) {
        walker.AddMissing(EggDatabase::RESOURCE_PATH, "the catalogue did not load");
        return;
    }
    for (const auto& egg : database->Eggs()) {
        if (egg.ID() == EggID::None || egg.ID() == EggID::Unknown)
            continue;
        const std::string where = std::string(EggDatabase::RESOURCE_PATH) + " " + EnumName(egg.ID());
        walker.Check(Kind::Template, egg.TemplatePath(), where + " view");
        walker.Check(Kind::Picture, egg.HighResolutionArtPath(), where + " icon");
    }
}

// Goes from each device to its skins and from each skin to its material groups. The base skins
// belong to the database and not to a device, so they follow in a loop of their own.
void WalkDevices(ResourceWalker& walker)
{
    const DeviceDatabase* database = DeviceDatabase::Instance();
    if (!database) {
        walker.AddMissing(DeviceDatabase::RESOURCE_PATH, "the catalogue did not load");
        return;
    }
    for (int i = 0; i < database->DeviceCount(); ++i) {
        const DeviceProperties* device = database->GetDeviceFromIndex(i);
        const std::string where = std::string(DeviceDatabase::RESOURCE_PATH) + " " + device->ID();
        walker.Check(Kind::Picture, device->IconPath(), where + " icon");
        // A device names its scene by build path, which must first be turned into the scene's
        // file. A path outside the table has no file to look for, so it is reported directly, with
        // the path quoted.
        const std::string scene = SceneResourceOf(device->ScenePath());
        if (scene.empty())
            walker.AddMissing(where + " scene", "\"" + device->ScenePath() + "\" is not in the scene table");
        else
            walker.Check(Kind::Scene, scene, where + " scene");
        for (int s = 0; s < device->SkinCount(); ++s) {
            const DeviceSkinProperties* skin = device->GetSkin(s);
            const std::string at = where + " skin " + skin->ID();
            walker.Check(Kind::Picture, skin->IconPath(), at + " icon");
            // The skin's own path is checked as a skin texture although it is called a material
            // path; the paths in its groups are checked as materials.
            walker.Check(Kind::SkinTexture, skin->SkinMaterialPath(), at + " material");
            for (const auto& [key, material] : skin->CustomizerData().MaterialGroups())
                walker.Check(Kind::Material, material, at + " material group " + key);
        }
    }
    for (const auto& basic : database->BasicSkins())
        walker.Check(Kind::SkinTexture, basic.MaterialPath(), std::string(DeviceDatabase::RESOURCE_PATH) + " base skin " + basic.ID());
}

void WalkAvatarItems(ResourceWalker& walker)
{
    const AvatarDatabase* database = AvatarDatabase::Instance();
    if (!database) {
        walker.AddMissing(AvatarDatabase::RESOURCE_PATH, "the catalogue did not load");
        return;
    }
    for (int i = 0; i < database->ItemCount(); ++i) {
        const AvatarItemProperties* item = database->GetItemWithIndex(i);
        const std::string where = std::string(AvatarDatabase::RESOURCE_PATH) + " " + item->ID();
        // An item that uses no template is not asked for one, but its icon is still checked.
        if (item->UsesTemplate())
            walker.Check(Kind::Template, item->TemplatePath(), where + " template");
        walker.Check(Kind::Picture, item->IconPath(), where + " icon");
    }
}

void WalkBackgrounds(ResourceWalker& walker)
{
    const BackgroundDatabase* database = BackgroundDatabase::Instance();
    if (!database) {
        walker.AddMissing(BackgroundDatabase::RESOURCE_PATH, "the catalogue did not load");
        return;
    }
    for (int i = 0; i < database->Count(); ++i) {
        const BackgroundProperties* background = database->GetBackgroundFromIndex(i);
        const std::string where = std::string(BackgroundDatabase::RESOURCE_PATH) + " " + background->ID();
        walker.Check(Kind::Picture, background->PhotoSpritePath(), where + " photo");
        walker.Check(Kind::Picture, background->IconSpritePath(), where + " icon");
        // A background names its scene by enum value, so this takes the other overload than the
        // devices do.
        const std::string scene = SceneResourceOf(background->Scene());
        if (scene.empty())
            walker.AddMissing(where + " scene", "names no scene of the scene table");
        else
            walker.Check(Kind::Scene, scene, where + " scene");
    }
}

// Every committed file of the object-tree kind `suffix` (templates or scenes), in path order.
void WalkObjectFiles(ResourceWalker& walker, std::string_view suffix)
{
    const std::filesystem::path root = engine::Resources::Root();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().filename().string().ends_with(suffix))
            files.push_back(entry.path());
    // The directory iterator gives no fixed order; sorting keeps the report the same from run to
    // run and between machines.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string relative = std::filesystem::relative(file, root).generic_string();
        // Cuts the suffix to get the name a resource is loaded by: "Phone/Phone.template.json" has
        // 25 characters and the suffix 14, which leaves "Phone/Phone".
        std::string resource = relative.substr(0, relative.size() - suffix.size());
        std::ifstream stream(file, std::ios::binary);
        // With the last argument false a syntax error gives a discarded value instead of an
        // exception. That value is no object, so a broken file is reported below and the walk goes
        // on to the next.
        auto tree = nlohmann::json::parse(stream, nullptr, false);
        if (!tree.is_object()) {
            walker.AddMissing(resource, "is not a JSON object");
            continue;
        }
        // A scene file holds a list of root objects, each walked as a tree; a template file is
        // itself one tree. A scene without the list counts as empty.
        if (suffix == ".scene.json") {
            for (const auto& object : tree.value("objects", nlohmann::json::array()))
                walker.WalkObjectTree(object, "scene " + resource);
        } else {
            walker.WalkObjectTree(tree, "template " + resource);
        }
    }
}

TEST_F(ResourcePaths, EveryResourceTheCataloguesTemplatesAndScenesNameExists)
{
    ResourceWalker walker;
    WalkCreatures(walker);
    WalkEggs(walker);
    WalkDevices(walker);
    WalkAvatarItems(walker);
    WalkBackgrounds(walker);
    WalkObjectFiles(walker, ".template.json");
    WalkObjectFiles(walker, ".scene.json");
    EXPECT_TRUE(walker.Missing().empty()) << walker.Report();
}

// The walker itself: what it must report and what it must let pass.
struct WalkCase {
    // Also used as the name of the generated test, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    const char* field;     // a field of a component "Probe" in a template
    const char* value;
    const char* component; // the component's type
    bool missing;
};

// GoogleTest finds this by argument type and prints the case's name in messages, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const WalkCase& value, std::ostream* out) { *out << value.name; }

class ResourceWalkerCases : public ResourcePaths, public ::testing::WithParamInterface<WalkCase> { };

// The same files serve every case. Each case builds one object with one component and one field,
// so whatever is reported comes from that field's value.
TEST_P(ResourceWalkerCases, ReportOnlyWhatIsMissing)
{
    // The picture and the sound hold a few letters only, yet the cases that name them properly
    // must pass.
    Write("Pics/pic.png", "png");
    Write("Pics/pic.sheet.json", R"({"frames": [{"name": "a_0", "rect": [0, 0, 1, 1]}]})");
    Write("Sounds/beep.wav", "wav");
    // The three controllers make the walker follow a chain to its end: "good" leads through a clip
    // file to the sheet and its frame a_0, "lost" names a clip without a file, and "badframe"
    // carries its clip inline and asks for b_0, which the sheet does not list.
    Write("Anim/good.controller.json", R"({"layers": [{"name": "Base Layer", "states": [{"name": "s", "clip": "Anim/good"}]}]})");
    Write("Anim/good.clip.json", R"({"sprites": [{"sheet": "Pics/pic", "keys": [[0, "a_0"]]}]})");
    Write("Anim/lost.controller.json", R"({"layers": [{"name": "Base Layer", "states": [{"name": "s", "clip": "Anim/none"}]}]})");
    Write("Anim/badframe.controller.json",
        R"({"layers": [{"name": "Base Layer", "states": [{"name": "s", "clip": {"sprites": [{"sheet": "Pics/pic", "keys": [[0, "b_0"]]}]}}]}]})");
    Write("Models/thing.gltf", R"({"meshes": [{"name": "body"}]})");
    UseOwnAssets();

    const WalkCase& c = GetParam();
    // In nlohmann's lists, pairs that each start with a string become an object and anything else
    // an array. The extra braces round the component therefore make "components" an array of one
    // object.
    nlohmann::json tree
        = { { "name", "Probe" }, { "components", { { { "type", c.component }, { "fields", { { c.field, c.value } } } } } } };
    ResourceWalker walker;
    walker.WalkObjectTree(tree, "probe");
    EXPECT_EQ(!walker.Missing().empty(), c.missing) << walker.Report();
}

// Being there is not enough, the kind must fit too: "Pics/pic" passes as a sprite but is a miss as
// a sound clip or a material. The part after # must exist inside the file, so "Pics/pic#a_0"
// passes and "Pics/pic#a_1" does not. Plain words such as "ui_next" in a sound key, or
// "hello/world" in a text, must not be taken for paths.
INSTANTIATE_TEST_SUITE_P(Fields, ResourceWalkerCases,
    ::testing::Values(WalkCase { "SpriteFrameInTheSheet", "_sprite", "Pics/pic#a_0", "SpriteRenderer", false },
        WalkCase { "SpriteFrameNotInTheSheet", "_sprite", "Pics/pic#a_1", "SpriteRenderer", true },
        WalkCase { "WholePicture", "_sprite", "Pics/pic", "Image", false },
        WalkCase { "SpriteThatIsASound", "_sprite", "Sounds/beep", "SpriteRenderer", true },
        WalkCase { "SoundClip", "_clip", "Sounds/beep", "AudioSource", false },
        WalkCase { "SoundClipThatIsAPicture", "_clip", "Pics/pic", "AudioSource", true },
        WalkCase { "SoundKeyIsNoPath", "_sound", "ui_next", "ZofZofButton", false },
        WalkCase { "ControllerWithItsClipAndFrames", "_controller", "Anim/good", "Animator", false },
        WalkCase { "ControllerWithoutFile", "_controller", "Anim/absent", "Animator", true },
        WalkCase { "ControllerNamingAMissingClip", "_controller", "Anim/lost", "Animator", true },
        WalkCase { "ControllerShowingAMissingFrame", "_controller", "Anim/badframe", "Animator", true },
        WalkCase { "BuiltinMesh", "_mesh", "Builtin/Box", "MeshFilter", false },
        WalkCase { "UnknownBuiltinMesh", "_mesh", "Builtin/Teapot", "MeshFilter", true },
        WalkCase { "MeshOfAModel", "_mesh", "Models/thing#body", "MeshFilter", false },
        WalkCase { "MeshTheModelLacks", "_mesh", "Models/thing#lid", "MeshFilter", true },
        WalkCase { "MissingMaterial", "_materials", "Pics/pic", "MeshRenderer", true },
        WalkCase { "PathInAFieldOfNoKnownKind", "_target", "Pics/pic", "Probe", false },
        WalkCase { "MissingPathInAFieldOfNoKnownKind", "_target", "Pics/gone", "Probe", true },
        WalkCase { "TextThatIsNoPath", "_text", "hello/world", "Text", false },
        WalkCase { "EscapingPath", "_sprite", "../secret", "SpriteRenderer", true }),
    [](const auto& info) { return std::string(info.param.name); });

// Only Lamp's model has a file, so the nested template of Child and the model of Gone make exactly
// two misses, expected in the order of the children.
TEST_F(ResourcePaths, NestedTemplatesAndPlacedModelsAreChecked)
{
    UseOwnAssets();
    Write("Models/thing.gltf", "{}");
    nlohmann::json tree = { { "name", "Root" },
        { "children",
            { { { "name", "Child" }, { "template", "Nowhere/thing" } }, { { "name", "Lamp" }, { "model", "Models/thing" } },
                { { "name", "Gone" }, { "model", "Models/gone" } } } } };
    ResourceWalker walker;
    walker.WalkObjectTree(tree, "probe");
    // This has to stop the test on a wrong count, because the lines below index the first two
    // entries.
    ASSERT_EQ(walker.Missing().size(), 2u) << walker.Report();
    EXPECT_NE(walker.Missing()[0].find("Nowhere/thing"), std::string::npos);
    EXPECT_NE(walker.Missing()[1].find("Models/gone"), std::string::npos);
}

} // namespace
