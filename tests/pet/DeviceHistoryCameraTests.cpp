/*
 * Exercises taking a history photo from request to file and opening it again from a saved path. A
 * request sets the camera's pose at once, the capture then runs over several frames, and a
 * callback delivers the path and picture; failures answer through the same callback with an empty
 * path. The fixture supplies a camera with a 64 by 32 target and an answer record that notes how
 * often, and in which state, the callback came. Tests swap the clock, the random source and the
 * disk to pin down names, angles and write failures. Loading is checked separately with real and
 * false pictures placed inside and outside the data folder.
 */
#include "data/save/PlayerCreatureHistoryData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "foundation/JsonSerialize.h"
#include "pet/camera/DeviceHistoryCamera.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/faults/FaultyDisk.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

using namespace std::chrono_literals;

// 2026-03-01 00:00:00 UTC.
constexpr engine::Instant MARCH_FIRST { std::chrono::seconds { 1772323200 } };

// A history camera on an object of its own, rendering into a small picture.
class DeviceHistoryCameraTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // Width and height differ, so a swap of the two anywhere between capture, file and loading
        // shows up in the size checks.
        texture = std::make_unique<engine::RenderTexture>(64, 32);
        engine::GameObject& object = engine::GameObject::Create("History");
        // The camera component and its target are in place before the history camera is added to
        // the same object.
        object.AddComponent<engine::Camera>().SetTargetTexture(texture.get());
        history = &object.AddComponent<DeviceHistoryCamera>();
    }

    // What one callback delivered. The state starts as Working, so a test that expects Ready
    // passes only if the callback really ran and saw it.
    struct Answer {
        std::string path;
        std::unique_ptr<engine::Texture2D> picture;
        DeviceHistoryCamera::State stateThen = DeviceHistoryCamera::State::Working;
        int calls = 0;
    };

    // The callback holds the answer by reference, so the answer must outlive the capture; tests
    // therefore wait for it before the record goes out of scope. The state is sampled inside the
    // callback, which shows whether the camera is already free when the caller hears.
    DeviceHistoryCamera::PictureCallback Into(Answer& answer)
    {
        return [this, &answer](const std::string& path, std::unique_ptr<engine::Texture2D> picture) {
            answer.path = path;
            answer.picture = std::move(picture);
            answer.stateThen = history->CurrentState();
            ++answer.calls;
        };
    }

    // Frames until the answer came, at most `limit`; how many it took.
    int WaitFor(const Answer& answer, int limit = 30)
    {
        // Returns 0 if the answer already came, and `limit` if it never did, so callers check the
        // call count or the path rather than the number of frames.
        int frames = 0;
        while (answer.calls == 0 && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    static PlayerCreatureHistoryData::CreatureHistory EntryWithPhoto(const std::string& path)
    {
        // Goes through the JSON reader, as a loaded save would, so the path arrives under its
        // saved field name without a setter.
        nlohmann::json record { { "_photoPath", path } };
        return JsonSerialize::Json::Deserialize<PlayerCreatureHistoryData::CreatureHistory>(record.dump());
    }

    std::unique_ptr<engine::RenderTexture> texture;
    DeviceHistoryCamera* history = nullptr;
};

// A moment in UTC, the offset added to it for local time, and the file name that must result.
struct NameCase {
    const char* name;
    engine::Instant now;
    std::chrono::seconds offset;
    const char* file;
};

// Lets the test framework print the case's name in failure output instead of raw bytes.
void PrintTo(const NameCase& name, std::ostream* out) { *out << name.name; }

class DeviceHistoryPhotoNameTest : public DeviceHistoryCameraTest, public ::testing::WithParamInterface<NameCase> { };

} // namespace

// The photo is named after the local date and time, to the millisecond, in the data folder.
TEST_P(DeviceHistoryPhotoNameTest, ThePhotoIsWrittenUnderTheLocalDateAndTime)
{
    // Time and offset are set before the request, since the name is formed in the course of the
    // capture. With 23:30 on March 1 and an offset of 3600 s, local time is 00:30 on March 2, so
    // the day in the name changes too.
    clock().Set(GetParam().now);
    clock().SetOffset(GetParam().offset);
    engine::LogCapture log;
    Answer answer;
    history->TakePicture(Into(answer));
    EXPECT_EQ(history->CurrentState(), DeviceHistoryCamera::State::Working);
    const int frames = WaitFor(answer);
    ASSERT_EQ(answer.calls, 1);
    EXPECT_GE(frames, 6) << "two frames before the shot, two before the file, two after";

    // The answer, the log line and the file on disk must all agree on this one path.
    const std::filesystem::path expected = dataFolder() / GetParam().file;
    EXPECT_EQ(answer.path, expected.string());
    EXPECT_TRUE(log.ContainsExactly(engine::LogLevel::Info, "History Photo Taken: " + expected.string()));
    EXPECT_EQ(answer.stateThen, DeviceHistoryCamera::State::Ready);
    EXPECT_FALSE(history->Camera()->enabled());

    // A PNG of the render texture's size, which the history opens again.
    std::ifstream file(expected, std::ios::binary);
    // The default end iterator stands for the end of the stream, so this reads the whole file,
    // byte for byte because it was opened as binary.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    const std::optional<engine::Image> image = engine::PngCodec::Decode(bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width(), 64);
    EXPECT_EQ(image->height(), 32);
    ASSERT_NE(answer.picture, nullptr);
    EXPECT_EQ(answer.picture->width(), 64);
    // Closes the loop: the path given to the caller, put into a history entry, has to lead back to
    // the same picture.
    const std::unique_ptr<engine::Texture2D> opened = DeviceHistoryCamera::LoadPicture(EntryWithPhoto(answer.path));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->height(), 32);
}

// The offsets cross midnight both ways: 02:00 on March 1 less five hours is 21:00 on February 28,
// so the month changes as well. The millisecond case checks the zero padding, with 42 ms written
// as 042.
INSTANTIATE_TEST_SUITE_P(DeviceHistoryCamera, DeviceHistoryPhotoNameTest,
    ::testing::Values(NameCase { "Noon", MARCH_FIRST + 12h, 0s, "history_2026.03.01[12.00.00.000].png" },
        NameCase { "Milliseconds", MARCH_FIRST + 9h + 5min + 7s + 42ms, 0s, "history_2026.03.01[09.05.07.042].png" },
        NameCase { "TheLocalDayIsTheNextOne", MARCH_FIRST + 23h + 30min, 3600s, "history_2026.03.02[00.30.00.000].png" },
        NameCase { "WestOfGreenwich", MARCH_FIRST + 2h, -5 * 3600s, "history_2026.02.28[21.00.00.000].png" }),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// A clock that moves on by a second each time it is read, from half a second before midnight.
class TickingClock final : public engine::WallClock {
public:
    // Returns the current moment and steps on by a second, so a second reading differs from the
    // first. The method is const by its interface, which is why the state it changes is mutable.
    engine::Instant Now() const override
    {
        readings.push_back(_next);
        return std::exchange(_next, _next + 1s);
    }
    std::chrono::seconds UtcOffsetAt(engine::Instant) const override { return 0s; }

    mutable std::vector<engine::Instant> readings;

private:
    mutable engine::Instant _next = MARCH_FIRST - 500ms;
};

} // namespace

// Read twice, the date and the time of a photo taken at midnight could come from two days.
TEST_F(DeviceHistoryCameraTest, TheClockIsReadOnceForTheName)
{
    Answer answer;
    history->TakePicture(Into(answer));
    // The capture is under way but has not yet named its file, so the clock swapped in here is the
    // one the name comes from. Swapping at the start could let earlier readings use up the moment
    // before midnight.
    Frames(3);
    auto ticking = std::make_unique<TickingClock>();
    TickingClock& clockNow = *ticking;
    engine::RunContext::Current().UseClock(std::move(ticking));
    WaitFor(answer);
    ASSERT_FALSE(clockNow.readings.empty());
    // The first reading is 23:59:59.500 on February 28 and a second would be 00:00:00.500 on March
    // 1. Taking the date from one and the time from the other would give a name almost a full day
    // off.
    EXPECT_EQ(clockNow.readings.front(), MARCH_FIRST - 500ms);
    EXPECT_EQ(std::filesystem::path(answer.path).filename(), "history_2026.02.28[23.59.59.500].png");
}

TEST_F(DeviceHistoryCameraTest, ASecondPictureWhileOneIsTakenIsRefusedAndStillAnswered)
{
    Answer first;
    Answer second;
    history->TakePicture(Into(first));
    Frame();
    engine::LogCapture log;
    // No frame passes between this call and the checks, so the refusal has to be answered inside
    // the call. The first capture must go on undisturbed, and the refused caller must not be
    // answered again when it ends.
    history->TakePicture(Into(second));
    EXPECT_EQ(second.calls, 1) << "answered at once";
    EXPECT_TRUE(second.path.empty());
    EXPECT_EQ(second.picture, nullptr);
    EXPECT_TRUE(
        log.ContainsExactly(engine::LogLevel::Error, "[CameraPictureCompositor] Already working! Wait until current capture is complete"));
    EXPECT_EQ(history->CurrentState(), DeviceHistoryCamera::State::Working);

    WaitFor(first);
    EXPECT_EQ(first.calls, 1);
    EXPECT_FALSE(first.path.empty());
    EXPECT_EQ(second.calls, 1);

    // Ready again: the next one is taken.
    Answer third;
    // Names go down to the millisecond of the clock, so the clock is moved on to give the third
    // photo a name of its own.
    clock().Advance(1s);
    history->TakePicture(Into(third));
    WaitFor(third);
    EXPECT_FALSE(third.path.empty());
    EXPECT_NE(third.path, first.path);
}

TEST_F(DeviceHistoryCameraTest, AFileThatCannotBeWrittenIsAnsweredWithAnEmptyPath)
{
    // A folder where the photo would go: the file cannot be made.
    std::filesystem::create_directories(dataFolder() / "history_2026.03.01[12.00.00.000].png");
    engine::LogCapture log;
    Answer answer;
    history->TakePicture(Into(answer));
    WaitFor(answer);
    ASSERT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.path.empty());
    EXPECT_EQ(answer.stateThen, DeviceHistoryCamera::State::Ready);
    EXPECT_EQ(history->CurrentState(), DeviceHistoryCamera::State::Ready);
    EXPECT_FALSE(history->Camera()->enabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be written"));

    // A new time gives a new name, which the blocking folder does not occupy, so this shows that
    // the failure left nothing stuck in the camera.
    clock().Advance(1s);
    Answer next;
    history->TakePicture(Into(next));
    WaitFor(next);
    EXPECT_FALSE(next.path.empty()) << "the camera works again";
}

TEST_F(DeviceHistoryCameraTest, AnAnsweredPhotoIsOnTheDiskWholeEvenIfThePowerGoesThen)
{
    // The caller names the photo in a saved step as soon as it hears of it: from then on a power cut
    // must leave the file there, whole.
    FaultyDisk::Plan plan;
    plan.folder = dataFolder();
    FaultyDisk disk(plan);
    Answer answer;
    history->TakePicture(Into(answer));
    WaitFor(answer);
    ASSERT_FALSE(answer.path.empty());
    // The record of the power cut is kept beside the data folder, not in it, so it is no part of
    // the contents being checked.
    const std::filesystem::path record = dataFolder().parent_path() / (dataFolder().filename().string() + "-power.txt");
    FaultyDisk::CutPowerNow(record);
    FaultyDisk::ApplyPowerLoss(record);
    std::filesystem::remove(record);
    ASSERT_TRUE(std::filesystem::exists(answer.path)) << "the photo's name was synced into the folder";
    EXPECT_NE(DeviceHistoryCamera::LoadPicture(EntryWithPhoto(answer.path)), nullptr) << "and its bytes into the file";
}

TEST_F(DeviceHistoryCameraTest, APhotoTheFullDiskRefusesIsAnsweredWithAnEmptyPathAndLeavesNoFile)
{
    FaultyDisk::Plan plan;
    plan.folder = dataFolder();
    plan.failAt = 1;
    plan.fromThereOn = true;
    FaultyDisk disk(plan);
    Answer answer;
    history->TakePicture(Into(answer));
    WaitFor(answer);
    ASSERT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.path.empty());
    // Makes sure the disk really refused something; otherwise an empty path could have come from
    // an unrelated failure.
    EXPECT_GT(FaultyDisk::Failed(), 0);
    // A search from position 0 backwards can match only at the very start, so a result of 0 means
    // the name begins with "history_". Names of other files give no match and pass.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
        EXPECT_NE(entry.path().filename().string().rfind("history_", 0), 0u) << "a photo the disk refused: " << entry.path();
}

TEST_F(DeviceHistoryCameraTest, WithoutARenderTextureOrWhenSwitchedOffMidwayTheCallerStillHears)
{
    history->Camera()->SetTargetTexture(nullptr);
    Answer none;
    // Without a target there is nothing to capture, so the answer comes within the call and the
    // state is Ready again without a frame.
    history->TakePicture(Into(none));
    EXPECT_EQ(none.calls, 1);
    EXPECT_TRUE(none.path.empty());
    EXPECT_EQ(history->CurrentState(), DeviceHistoryCamera::State::Ready);

    history->Camera()->SetTargetTexture(texture.get());
    Answer cut;
    history->TakePicture(Into(cut));
    Frame();
    // Switching the object off ends the capture and answers at once. The ten frames after
    // switching it back on show that the old capture neither resumes, answers twice nor leaves a
    // file.
    history->gameObject().SetActive(false);
    EXPECT_EQ(cut.calls, 1);
    EXPECT_TRUE(cut.path.empty());
    EXPECT_EQ(history->CurrentState(), DeviceHistoryCamera::State::Ready);
    history->gameObject().SetActive(true);
    Frames(10);
    EXPECT_EQ(cut.calls, 1);
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
        EXPECT_NE(entry.path().filename().string().rfind("history_", 0), 0u) << "a photo of a cut capture: " << entry.path();
}

TEST_F(DeviceHistoryCameraTest, EachPhotoLooksStraightDownTurnedByANewSmallAngle)
{
    // A fixed seed makes the angles the same on every run, so the check that neighbours differ
    // cannot fail by chance.
    engine::RunContext::Current().UseRandom(std::make_unique<engine::Random>(5));
    std::vector<float> turns;
    for (int photo = 0; photo < 4; ++photo) {
        Answer answer;
        history->TakePicture(Into(answer));
        // The pose is read before any frame runs, so the request itself must have set it.
        const engine::Transform& pose = history->Camera()->transform();
        EXPECT_EQ(pose.localPosition(), glm::vec3(0, DeviceHistoryCamera::DEFAULT_HEIGHT, 0));
        EXPECT_NEAR(glm::dot(pose.forward(), glm::vec3(0, -1, 0)), 1.f, 1e-5f);
        EXPECT_FLOAT_EQ(history->Camera()->fieldOfView(), DeviceHistoryCamera::DEFAULT_FIELD_OF_VIEW);
        const glm::vec3 up = pose.up();
        // Looking straight down, the camera's up vector lies flat, and its angle from +z is the
        // turn. An up of (0, 0, 1) gives 0 degrees; about (0.087, 0, 0.996) gives 5.
        const float turn = glm::degrees(std::atan2(up.x, up.z));
        EXPECT_LE(std::abs(turn), DeviceHistoryCamera::MAX_TURN + 1e-3f);
        turns.push_back(turn);
        WaitFor(answer);
        clock().Advance(1s);
    }
    for (std::size_t i = 1; i < turns.size(); ++i)
        EXPECT_NE(turns[i], turns[i - 1]);
}

namespace {

// A path as a save might hold it, and whether a picture must come back. Words such as "PHOTO" are
// placeholders the test replaces, because the data folder is not known when the cases are listed.
struct OpenCase {
    const char* name;
    // Relative to the data folder unless it starts with "/".
    std::string savedPath;
    bool opens;
};

void PrintTo(const OpenCase& open, std::ostream* out) { *out << open.name; }

class DeviceHistoryPhotoOpenTest : public DeviceHistoryCameraTest, public ::testing::WithParamInterface<OpenCase> { };

} // namespace

// A path from a save is only a name: only a history photo directly inside the data folder is opened,
// however real the picture elsewhere; a path elsewhere opens the folder's own photo of that name.
TEST_P(DeviceHistoryPhotoOpenTest, OnlyAHistoryPhotoInTheDataFolderOpens)
{
    Answer answer;
    history->TakePicture(Into(answer));
    WaitFor(answer);
    ASSERT_FALSE(answer.path.empty());
    const std::filesystem::path photo(answer.path);
    const std::filesystem::path outside = dataFolder().parent_path() / (dataFolder().filename().string() + "-elsewhere");
    std::filesystem::create_directories(outside / "sub");
    // The pictures elsewhere are of another size than the folder's own photo.
    const engine::Image other(3, 5);
    ASSERT_TRUE(engine::PngCodec::WriteFile(outside / photo.filename(), other));
    ASSERT_TRUE(engine::PngCodec::WriteFile(outside / "history_2000.01.01[00.00.00.000].png", other));
    // A genuine picture in the right folder under another name, so its refusal can come from the
    // name alone.
    std::filesystem::copy_file(photo, dataFolder() / "secret.png");
    std::filesystem::create_directories(dataFolder() / "photos");
    // Shares the photo's file name but measures 3 by 5, so the size check below tells whether the
    // subfolder's copy or the folder's own photo was opened.
    ASSERT_TRUE(engine::PngCodec::WriteFile(dataFolder() / "photos" / photo.filename(), other));
    std::ofstream(dataFolder() / "history_1999.01.01[00.00.00.000].png") << "not a picture";
    // Creates an empty file: the name is acceptable, but there are no bytes to decode. The
    // missing-file case uses January 3, which is not created.
    std::ofstream(dataFolder() / "history_1999.01.02[00.00.00.000].png");

    std::string saved = GetParam().savedPath;
    if (saved == "PHOTO")
        saved = photo.string();
    else if (saved == "NAME")
        saved = photo.filename().string();
    else if (saved == "OUTSIDE")
        saved = (outside / photo.filename()).string();
    else if (saved == "ESCAPING")
        saved = (dataFolder() / ".." / (outside.filename().string()) / photo.filename()).string();
    else if (saved == "SUBFOLDER")
        saved = (dataFolder() / "photos" / photo.filename()).string();
    else if (saved == "ONLY_OUTSIDE")
        saved = (outside / "history_2000.01.01[00.00.00.000].png").string();
    const std::unique_ptr<engine::Texture2D> opened = DeviceHistoryCamera::LoadPicture(EntryWithPhoto(saved));
    EXPECT_EQ(opened != nullptr, GetParam().opens);
    if (opened) {
        EXPECT_EQ(opened->width(), answer.picture->width()) << "the data folder's own photo, never the one elsewhere";
        EXPECT_EQ(opened->height(), answer.picture->height());
    }
    // This folder lies beside the data folder, so the test removes it itself.
    std::filesystem::remove_all(outside);
}

INSTANTIATE_TEST_SUITE_P(DeviceHistoryCamera, DeviceHistoryPhotoOpenTest,
    ::testing::Values(OpenCase { "TheWrittenPath", "PHOTO", true }, OpenCase { "ItsNameAlone", "NAME", true },
        OpenCase { "APathOutsideTheFolder", "OUTSIDE", true }, OpenCase { "UpAndOutOfTheFolder", "ESCAPING", true },
        OpenCase { "ASubfolder", "SUBFOLDER", true }, OpenCase { "APhotoOnlyOutsideTheFolder", "ONLY_OUTSIDE", false },
        OpenCase { "AnotherName", "secret.png", false }, OpenCase { "NotAPicture", "history_1999.01.01[00.00.00.000].png", false },
        OpenCase { "ASystemFile", "/etc/passwd", false }, OpenCase { "AnEmptyFile", "history_1999.01.02[00.00.00.000].png", false },
        OpenCase { "AMissingFile", "history_1999.01.03[00.00.00.000].png", false }, OpenCase { "Nothing", "", false }),
    [](const auto& info) { return std::string(info.param.name); });
