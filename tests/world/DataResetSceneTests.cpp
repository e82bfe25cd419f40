/*
 * Plants poop masks and extra currency in the save, runs the DataResetScene component frame by
 * frame, and checks that the masks and the save are cleared after its wait while an unrelated key
 * stays.
 */
#include "data/save/PlayerData.h"
#include "engine/core/GameObject.h"
#include "foundation/scenes/SceneTable.h"
#include "pet/poop/PoopData.h"
#include "tests/support/RuntimeTest.h"
#include "world/DataResetScene.h"

namespace {

class DataResetSceneTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        SceneTable::Install();
    }
};

} // namespace

// A new player starts with clean devices: the poop masks, kept beside the save, go with it.
TEST_F(DataResetSceneTest, TheResetAlsoClearsThePoopMasks)
{
    PlayerData::Data().AddCurrency(40);
    PlayerData::Save();
    for (int slot : { 0, 4, 9 })
        prefs().SetString(PoopData::GetPrefsKey(slot), "{\"rBytes\":[]}");
    // This key is not one of the slot keys above, so the reset has to leave it alone.
    prefs().SetString("zofzof_poopdata", "not a mask");

    engine::GameObject::Create("DataResetScene").AddComponent<DataResetScene>();
    Frames(25);
    EXPECT_TRUE(prefs().HasKey(PoopData::GetPrefsKey(4))) << "the scene waits a second first";
    // Makes 33 frames in all, just past the 30 that a second takes.
    Frames(8);
    for (int slot : { 0, 4, 9 })
        EXPECT_FALSE(prefs().HasKey(PoopData::GetPrefsKey(slot))) << slot;
    EXPECT_TRUE(prefs().HasKey("zofzof_poopdata"));
    EXPECT_EQ(PlayerData::Data().Currency(), PlayerData().Currency()) << "and the save is a new one";
}
