/*
 * Checks which files a glTF model may pull in by name. SetUp takes the plate model's text from the
 * test assets, remembers its embedded buffer, and builds a temporary tree in which an assets
 * folder and a folder beside it hold the same files. It then makes the temporary assets folder the
 * root. The tests edit the model's text, load or parse the result, and look at the model and the
 * captured log. The files outside really exist, so a refusal does not stem from a missing file.
 */
#include "HeadlessRenderTest.h"

#include "engine/core/Log.h"
#include "engine/render/ModelLoader.h"
#include "engine/resources/Resources.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

using namespace engine;

namespace {

// The plate model's buffer: four corners and two triangles.
std::vector<unsigned char> PlateBuffer()
{
    const float corners[] = { -0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0 };
    // Six indices make the two triangles the tests count; the seventh adds two bytes, for 48 + 14
    // = 62 in all. The twelve floats take 48 bytes, so the indices start at byte 48, the offset
    // the missing-buffer test looks for in the model's text.
    const std::uint16_t indices[] = { 0, 1, 2, 0, 2, 3, 0 };
    std::vector<unsigned char> bytes(sizeof corners + sizeof indices);
    std::memcpy(bytes.data(), corners, sizeof corners);
    std::memcpy(bytes.data() + sizeof corners, indices, sizeof indices);
    return bytes;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // loader opens it.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadText(const std::filesystem::path& file)
{
    // A file that cannot be opened gives an empty string; for the model's text, the assert in
    // SetUp catches that.
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

} // namespace

// A glTF may name its buffers and images as files beside it; they resolve against the model's own
// folder and never outside the assets folder.
class ModelFileTest : public HeadlessRenderTest {
protected:
    // The process id keeps runs side by side apart. Members are initialised in the order they are
    // declared, so this one must stay above the two folders built from it.
    std::filesystem::path base = std::filesystem::temp_directory_path() / ("zofzof_model_files_" + std::to_string(::getpid()));
    std::filesystem::path root = base / "assets";
    std::filesystem::path outside = base / "outside";
    std::string plateText;
    std::string embeddedBuffer;

    void SetUp() override
    {
        HeadlessRenderTest::SetUp();
        plateText = ReadText(std::filesystem::path(RENDER_TEST_ASSETS) / "Models/plate.gltf");
        const std::size_t start = plateText.find("\"data:");
        ASSERT_NE(start, std::string::npos);
        // The start is the opening quote, so the text runs from the next character up to the
        // closing quote. With quotes at 10 and 19 it takes 19 - 10 - 1 = 8 characters from 11.
        embeddedBuffer = plateText.substr(start + 1, plateText.find('"', start + 1) - start - 1);
        const auto buffer = PlateBuffer();
        const std::string bufferText(buffer.begin(), buffer.end());
        WriteFile(root / "Models/External/plate.bin", bufferText);
        WriteFile(root / "Models/Shared/plate.bin", bufferText);
        WriteFile(outside / "plate.bin", bufferText);
        const std::string picture = ReadText(std::filesystem::path(RENDER_TEST_ASSETS) / "Sprites/sheet.png");
        WriteFile(root / "Models/External/sheet.png", picture);
        WriteFile(outside / "sheet.png", picture);
        // Comes last and replaces the folder set by the base class, so resource paths such as
        // Models/External/<name> resolve inside the temporary tree.
        run().UseAssets(root);
    }

    void TearDown() override
    {
        // Also runs when an assert ended SetUp early; removing a folder that was never made is not
        // an error.
        std::filesystem::remove_all(base);
        HeadlessRenderTest::TearDown();
    }

    // Writes Models/External/<name>.gltf: the plate with its buffer at `bufferUri` (embedded when
    // empty) and, when given, one image at `imageUri`; returns its resource path.
    std::string WriteModel(const std::string& name, const std::string& bufferUri, const std::string& imageUri = {})
    {
        std::string text = plateText;
        text.replace(text.find(embeddedBuffer), embeddedBuffer.size(), bufferUri.empty() ? embeddedBuffer : bufferUri);
        // The image goes in by replacing the opening brace with a brace and two lists that end in
        // a comma, so the plate's text must begin with that brace.
        if (!imageUri.empty())
            text.replace(0, 1, "{\"images\": [{\"uri\": \"" + imageUri + "\"}], \"textures\": [{\"source\": 0}],");
        WriteFile(root / ("Models/External/" + name + ".gltf"), text);
        return "Models/External/" + name;
    }
};

TEST_F(ModelFileTest, BuffersBesideTheModelLoadFromItsFolder)
{
    // All five lead to a file under the assets folder: parent steps are allowed while the path
    // stays inside it, and %61 is the escaped letter a.
    const char* inside[] = { "plate.bin", "./plate.bin", "../Shared/plate.bin", "../External/../Shared/plate.bin", "pl%61te.bin" };
    int number = 0;
    for (const char* uri : inside) {
        // Each URI gets a model name of its own, so a result kept from an earlier load cannot
        // answer for it.
        const Model* model = ModelLoader::Load(WriteModel("inside_" + std::to_string(number++), uri));
        ASSERT_NE(model, nullptr) << uri;
        ASSERT_NE(model->FirstMesh(), nullptr) << uri;
        EXPECT_EQ(model->FirstMesh()->triangleCount(), 2) << uri;
    }
}

TEST_F(ModelFileTest, BuffersOutsideTheAssetsFolderAreRefused)
{
    const std::string outsideFile = (outside / "plate.bin").string();
    const std::string insideButAbsolute = (root / "Models/External/plate.bin").string();
    // Absolute paths are refused even when they point inside the assets folder. The escaped dots
    // have to be decoded before the path is judged. The last entry climbs more levels than a usual
    // temporary folder is deep; extra parent steps stay at the file system's root, from where the
    // path comes down at the outside file.
    const std::string refused[] = {
        outsideFile,
        insideButAbsolute,
        "../../../outside/plate.bin",
        "%2e%2e/%2e%2e/%2e%2e/outside/plate.bin",
        "../../../../../../../../../../.." + outsideFile,
    };
    int number = 0;
    for (const std::string& uri : refused) {
        // Made anew for each URI, so an error logged for an earlier one cannot satisfy the check.
        LogCapture log;
        EXPECT_EQ(ModelLoader::Load(WriteModel("outside_" + std::to_string(number++), uri)), nullptr) << uri;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "outside the assets folder")) << uri;
    }
}

TEST_F(ModelFileTest, ImagesOutsideTheAssetsFolderAreLeftOut)
{
    const Model* inside = ModelLoader::Load(WriteModel("image_inside", {}, "sheet.png"));
    ASSERT_NE(inside, nullptr);
    ASSERT_EQ(inside->textures.size(), 1u);
    EXPECT_NE(inside->textures.front(), nullptr);

    LogCapture log;
    const Model* outsider = ModelLoader::Load(WriteModel("image_outside", {}, (outside / "sheet.png").string()));
    ASSERT_NE(outsider, nullptr) << "the model itself still loads";
    // The refused image keeps its place as a null entry, so the list has the same length as in the
    // file.
    ASSERT_EQ(outsider->textures.size(), 1u);
    EXPECT_EQ(outsider->textures.front(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "outside the assets folder"));
}

TEST_F(ModelFileTest, ParsedTextNamesNoFiles)
{
    LogCapture log;
    std::string text = plateText;
    // The path is absolute and names a file that exists inside the assets folder. Text parsed from
    // memory must refuse even this, while the unchanged text with its embedded buffer still
    // parses.
    text.replace(text.find(embeddedBuffer), embeddedBuffer.size(), (root / "Models/External/plate.bin").string());
    EXPECT_EQ(ModelLoader::ParseGltf(text, "parsed"), nullptr);
    EXPECT_NE(ModelLoader::ParseGltf(plateText, "parsed"), nullptr);
}

// Indices read through a buffer the file does not have refuse the model; they used to throw out of
// the loader.
TEST_F(ModelFileTest, IndicesThroughAMissingBufferRefuseTheModel)
{
    // Has to match the model's text exactly, with its line break and three spaces. The offset of
    // 48 picks out the view that holds the indices.
    const std::string indexView = "\"buffer\": 0,\n   \"byteOffset\": 48";
    ASSERT_NE(plateText.find(indexView), std::string::npos);
    LogCapture log;
    for (const char* buffer : { "5", "-1" }) {
        std::string text = plateText;
        text.replace(text.find(indexView), indexView.size(), std::string("\"buffer\": ") + buffer + ",\n   \"byteOffset\": 48");
        std::unique_ptr<Model> model;
        EXPECT_NO_THROW(model = ModelLoader::ParseGltf(text, "broken indices")) << buffer;
        EXPECT_EQ(model, nullptr) << buffer;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken indices"));
}
