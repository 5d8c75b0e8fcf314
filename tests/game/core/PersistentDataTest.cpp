/*
 * Tests saving and loading of the game record against real files in temporary folders. Booting a
 * BootScene fills the live record from test.sav in the store's current folder, or leaves the
 * initial values when nothing usable is there; SaveFile() then adds the play time and writes the
 * record back. The store has one current folder and a new BootScene points it at its own, so a
 * test that makes a second scene must copy the save and set the folder before it boots. Files that
 * cannot be used must survive unchanged.
 */
#include "core/SaveNotice.h"
#include "engine/ui/Text.h"
#include "game/support/BootScene.h"
#include "game/support/StoreFaults.h"
#include "nrbf/Graph.h"
#include "nrbf/Writer.h"
#include "save/SaveJson.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

std::vector<std::uint8_t> Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& b) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A TimeSpan counts ticks of 100 ns, so the digit groups read as seconds, milliseconds and the
// 10,000 ticks of a millisecond. 1.0004 s is 1000.4 ms and rounds to 1000; 1.0006 s gives 1001;
// half a millisecond gives 1, or -1 when negative.
TEST(PlayTime, RoundsToWholeMillisecondsHalvesAwayFromZero) {
    const TimeSpan start(12'345'0000); // 12.345 s
    EXPECT_EQ(PersistentData::AddPlayTime(start, 1.0004), start + TimeSpan(1'000'0000));
    EXPECT_EQ(PersistentData::AddPlayTime(start, 1.0006), start + TimeSpan(1'001'0000));
    EXPECT_EQ(PersistentData::AddPlayTime(TimeSpan(0), 0.0005), TimeSpan(1'0000));
    EXPECT_EQ(PersistentData::AddPlayTime(TimeSpan(0), -0.0005), TimeSpan(-1'0000));
    // A damaged save's total at the end of the range cannot grow: nothing, not a wrap.
    EXPECT_FALSE(PersistentData::AddPlayTime(TimeSpan::max(), 1.0));
    EXPECT_FALSE(PersistentData::AddPlayTime(TimeSpan::min(), -1.0));
}

TEST(SaveFile, APlayTimeAtTheEndOfItsRangeIsKeptAndTheGameStillSaves) {
    BootScene s;
    s.Boot();
    // No positive time fits on top of max(), so SaveFile() keeps the old total and still writes
    // the record.
    s.data().liveSaveData->TotalTimePlayed = TimeSpan::max();
    s.h.StepSeconds(1);
    EXPECT_TRUE(s.data().SaveFile());
    EXPECT_EQ(s.data().liveSaveData->TotalTimePlayed, TimeSpan::max());
    EXPECT_TRUE(s.h.engine().log().Contains("cannot grow"));
}

TEST(SaveFile, WrittenLoadedAndWrittenAgainKeepsTheGraphAndAdvancesPlayTime) {
    BootScene s;
    s.Boot();
    auto& live = *s.data().liveSaveData;
    live.battleTutorialCompleted = true;
    live.playerAttributes->_bossesSlain->push_back("boss_a");
    live.playerAttributes->_attackUpgrades = 2;
    s.h.StepSeconds(2.5);
    ASSERT_TRUE(s.data().SaveFile());
    EXPECT_EQ(live.TotalTimePlayed, TimeSpan(2'500'0000));
    // Taken after the save, so the text already holds the 2.5 s that SaveFile() added to the live
    // record.
    const std::string saved = SaveJson::Dump(live);

    // A new run of the app reads it back (its folder is the current one from here on).
    BootScene again;
    std::filesystem::copy_file(s.folder.path / "test.sav", again.folder.path / "test.sav");
    again.Boot();
    EXPECT_EQ(SaveJson::Dump(*again.data().liveSaveData), saved);
    EXPECT_TRUE(again.data().liveSaveData->playerAttributes->IsBossSlainBefore("boss_a"));
    again.h.StepSeconds(1.0);
    ASSERT_TRUE(again.data().SaveFile());
    GameData expected = SaveJson::Parse(saved);
    // Only the second run's own second is added: 2.5 s + 1 s = 3.5 s. All other fields must match
    // the first dump.
    expected.TotalTimePlayed += TimeSpan(1'000'0000);
    EXPECT_EQ(SaveJson::Dump(*again.data().liveSaveData), SaveJson::Dump(expected));
}

TEST(SaveFile, LoadKeepsTheLiveRecordObject) {
    BootScene s;
    // Neither 100 nor the writer's initial value is 777, so that number can only come from the
    // file.
    s.initial->maxHp = 100;
    {
        BootScene writer;
        writer.Boot();
        writer.data().liveSaveData->playerAttributes->_maxHp = 777;
        ASSERT_TRUE(writer.data().SaveFile());
        std::filesystem::copy_file(writer.folder.path / "test.sav", s.folder.path / "test.sav");
    }
    engine::PersistentStore::SetFolder(s.folder.path); // the writer's folder is gone
    // Hold the record before the load, as a component created earlier would.
    s.h.engine().RegisterScene(0, [&s](Engine& e) {
        s.BuildBoot(e);
        auto* pd = e.Find("GameManager")->GetComponent<PersistentData>();
        // The load must fill this same object: a new record put in its place would leave holders
        // of the old pointer with stale values.
        std::shared_ptr<GameData> held = pd->liveSaveData;
        pd->initialSaveData = s.initial;
        e.CreateObject("holder");
        s.held = held;
    });
    s.Boot();
    EXPECT_EQ(s.data().liveSaveData, s.held);
    EXPECT_EQ(s.held->playerAttributes->_maxHp, 777);
}

TEST(SaveFile, ARootOfAnotherClassLeavesTheInitialRecord) {
    BootScene s;
    s.initial->maxHp = 321;
    nrbf::Graph g;
    nrbf::ClassInfo info;
    info.name = "Settings";
    info.library = "Assembly-CSharp";
    // A well-formed stream whose root is a class of another name, so the bytes can be read but the
    // root is not accepted.
    g.root = g.NewClass(g.NewClassInfo(info));
    WriteBytes(s.folder.path / "test.sav", nrbf::Write(g));
    s.Boot();
    EXPECT_EQ(s.data().liveSaveData->playerAttributes->_maxHp, 321);
    s.h.ExpectLoggedError("not a GameData");
}

TEST(SaveFile, AnUnreadableSaveIsMovedAsideNeverOverwritten) {
    BootScene s;
    const std::vector<std::uint8_t> junk = {0, 1, 0, 0, 0, 0xff, 0xff, 7, 7, 7};
    WriteBytes(s.folder.path / "test.sav", junk);
    s.Boot();
    EXPECT_EQ(s.data().liveSaveData->playerAttributes->_maxHp, 425) << "initial values stand";
    std::filesystem::path aside;
    // The rest of the name after the prefix is not fixed here, so the file is found by its prefix;
    // rfind with position 0 matches at the start only.
    for (auto& entry : std::filesystem::directory_iterator(s.folder.path))
        if (entry.path().filename().string().rfind("test.sav.unreadable-", 0) == 0)
            aside = entry.path();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(Bytes(aside), junk);
    s.h.ExpectLoggedError(aside.string());
    // Moving the unreadable file has freed the name test.sav, so this save succeeds and must not
    // touch the moved bytes.
    ASSERT_TRUE(s.data().SaveFile());
    EXPECT_EQ(Bytes(aside), junk);
}

TEST(SaveFile, ASaveFileThatIsNoRegularFileIsLeftAsItIs) {
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        BootScene s;
        const std::filesystem::path save = s.folder.path / "test.sav";
        if (std::string(kind) == "fifo")
            ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0);
        else
            std::filesystem::create_directory(save);
        const auto type = std::filesystem::status(save).type();
        s.Boot(); // returns: a FIFO is not opened and waited on
        EXPECT_EQ(s.data().liveSaveData->playerAttributes->_maxHp, 425) << "initial values stand";
        EXPECT_TRUE(s.h.engine().log().Contains("not a regular file"));
        s.h.ExpectLoggedError("the game was not saved");
        EXPECT_FALSE(s.data().SaveFile());
        EXPECT_EQ(std::filesystem::status(save).type(), type);
        // The one entry is the FIFO or folder itself; a temporary or moved file would make it two.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.folder.path), {}), 1)
            << "nothing moved aside or left beside it";
    }
}

TEST(SaveFile, AFailedWriteReportsAndKeepsThePreviousSave) {
    BootScene s;
    s.Boot();
    ASSERT_TRUE(s.data().SaveFile());
    const auto before = Bytes(s.folder.path / "test.sav");
    // A folder that cannot be made: its parent is a plain file.
    WriteBytes(s.folder.path / "blocker", {1});
    engine::PersistentStore::SetFolder(s.folder.path / "blocker" / "data");
    s.data().liveSaveData->finishedPrologue = true;
    EXPECT_FALSE(s.data().SaveFile());
    s.h.ExpectLoggedError("not saved");
    EXPECT_EQ(Bytes(s.folder.path / "test.sav"), before);
}

TEST(SaveFile, ANameThatLeavesTheDataFolderIsRefused) {
    BootScene s;
    // The name is set while the scene is built, as the load during Boot() already uses it: one
    // error comes from the load, the other from SaveFile().
    s.h.engine().RegisterScene(0, [&s](Engine& e) {
        s.BuildBoot(e);
        e.Find("GameManager")->GetComponent<PersistentData>()->saveFileName = "../escape.sav";
    });
    s.h.ExpectLoggedError("\"../escape.sav\" is not a plain file name; progress will not be");
    s.h.ExpectLoggedError("\"../escape.sav\" is not a plain file name; nothing was saved");
    s.Boot();
    EXPECT_FALSE(s.data().SaveFile());
    // Joined to the data folder, the name would land in its parent, so that is where to look.
    EXPECT_FALSE(std::filesystem::exists(s.folder.path.parent_path() / "escape.sav"));
}

std::set<std::string> Names(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// A save of another run, with a maximum HP of 777, in `folder`.
void WriteASave(const std::filesystem::path& folder) {
    // This scene makes its own folder the store's current one and removes it on return, so the
    // caller sets the folder again before it boots.
    BootScene writer;
    writer.Boot();
    writer.data().liveSaveData->playerAttributes->_maxHp = 777;
    ASSERT_TRUE(writer.data().SaveFile());
    std::filesystem::copy_file(writer.folder.path / "test.sav", folder / "test.sav");
}

// A notice on the root, as the game's boot scene has, to read what the player is told.
SaveNotice& AddNotice(BootScene& s) {
    // The text sits on a panel that starts hidden under the root; the notice is handed to
    // PersistentData last, once it is complete.
    engine::GameObject* root = s.h.engine().Find("GameManager");
    auto* notice = root->AddComponent<SaveNotice>();
    notice->panel = s.h.engine().CreateObject("Save Notice", root);
    notice->panel->SetActive(false);
    notice->messageText = notice->panel->AddComponent<engine::Text>();
    s.data().saveNotice = notice;
    return *notice;
}

TEST(SaveFile, ASaveThatCannotBeOpenedIsLeftWhereItIsAndNeverSavedOver) {
    // Root passes permission bits, so the refusal is also met through the store's open.
    enum class Way { Injected, Mode000 };
    const struct {
        Way way;
        int error;
    } cases[] = {{Way::Injected, EACCES}, {Way::Injected, EPERM}, {Way::Mode000, EACCES}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        if (c.way == Way::Mode000 && ::geteuid() == 0)
            continue; // mode 000 stops everyone but root
        BootScene s;
        WriteASave(s.folder.path);
        engine::PersistentStore::SetFolder(s.folder.path);
        const std::filesystem::path save = s.folder.path / "test.sav";
        // Read while the mode still allows it; with mode 000 this process could not open the file
        // either.
        const std::vector<std::uint8_t> before = Bytes(save);
        StoreFaults faults;
        // The injected fault applies to opens through the store for this path, so Bytes(), which
        // uses a plain stream, can still read the file.
        if (c.way == Way::Injected)
            faults.Fail(save.string(), c.error);
        else
            std::filesystem::permissions(save, std::filesystem::perms::none);
        s.Boot();
        // The file holds 777, so 425 shows that nothing was taken from it.
        EXPECT_EQ(s.data().liveSaveData->playerAttributes->_maxHp, 425) << "initial values stand";
        EXPECT_TRUE(s.h.engine().log().Contains(std::strerror(c.error)));
        EXPECT_TRUE(s.h.engine().log().Contains("the file is left as it is"));
        SaveNotice& notice = AddNotice(s);
        s.data().liveSaveData->finishedPrologue = true;
        s.h.ExpectLoggedError("the game was not saved");
        EXPECT_FALSE(s.data().SaveFile());
        EXPECT_EQ(notice.messageText->text, "Not saved: the save file cannot be opened");
        EXPECT_TRUE(s.data().liveSaveData->finishedPrologue) << "the progress stays in memory";
        // Gives back the owner's rights so that the bytes can be compared.
        std::filesystem::permissions(save, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
        EXPECT_EQ(Bytes(save), before);
        EXPECT_EQ(Names(s.folder.path), std::set<std::string>{"test.sav"})
            << "nothing moved aside or left beside it";
    }
}

TEST(LoadFile, ClearsTheTemporaryFilesThatAKilledSaveLeft) {
    BootScene s;
    WriteASave(s.folder.path);
    engine::PersistentStore::SetFolder(s.folder.path);
    // This process's id, as a restarted machine may hand the game the id it had.
    WriteBytes(s.folder.path / (".test.sav.tmp-" + std::to_string(::getpid()) + "-0"), {1, 2});
    s.Boot();
    // The leftover does not disturb the load: the real save's 777 is read, and only the temporary
    // file goes.
    EXPECT_EQ(s.data().liveSaveData->playerAttributes->_maxHp, 777);
    EXPECT_EQ(Names(s.folder.path), std::set<std::string>{"test.sav"});
    EXPECT_TRUE(s.h.engine().log().Contains("removed 1 temporary file(s)"));
}

} // namespace
