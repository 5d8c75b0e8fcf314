#include "SaveFiles.h"

#include "engine/PersistentStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using engine::PersistentStore;
using engine::StoreError;

namespace {

std::set<std::string> Names(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

const std::vector<std::uint8_t> kOld = {1, 2, 3}, kNew = {4, 5, 6, 7};

TEST(PersistentStore, ReplacesTheFileAndLeavesNoTemporary) {
    TempDir dir;
    WriteBytes(dir / "s.sav", kOld);
    std::filesystem::permissions(dir / "s.sav", std::filesystem::perms(0600));
    PersistentStore::WriteFile(dir / "s.sav", kNew);
    EXPECT_EQ(ReadBytes(dir / "s.sav"), kNew);
    EXPECT_EQ(PersistentStore::ReadFile(dir / "s.sav"), kNew);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"s.sav"});
    EXPECT_EQ(std::filesystem::status(dir / "s.sav").permissions(), std::filesystem::perms(0600));
}

TEST(PersistentStore, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    // A non-empty folder in the file's place: the temporary is written, the rename fails.
    std::filesystem::create_directory(dir / "s.sav");
    WriteBytes(dir / "s.sav" / "keep", kOld);
    try {
        PersistentStore::WriteFile(dir / "s.sav", kNew);
        ADD_FAILURE() << "wrote over a folder";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find((dir / "s.sav").string()), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(ReadBytes(dir / "s.sav" / "keep"), kOld);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"s.sav"});
    // A folder that does not exist is not made, except the data folder itself.
    EXPECT_THROW(PersistentStore::WriteFile(dir / "no" / "s.sav", kNew), StoreError);
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
    EXPECT_THROW(PersistentStore::ReadFile(dir / "missing"), StoreError);
}

TEST(PersistentStore, FolderFollowsTheOverrideThenXdgThenHome) {
    TempDir dir;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    std::string xdg = oldXdg ? oldXdg : "", home = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(PersistentStore::Folder(), std::filesystem::path("/xdg/chimera"));
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(PersistentStore::Folder(), std::filesystem::path("/home/p/.local/share/chimera"));
    PersistentStore::SetFolder(dir / "data");
    EXPECT_EQ(PersistentStore::Folder(), dir / "data");
    PersistentStore::WriteFile(dir / "data" / "s.sav", kNew); // the data folder is made
    EXPECT_EQ(ReadBytes(dir / "data" / "s.sav"), kNew);
    PersistentStore::SetFolder({});
    oldXdg ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST(PersistentStore, MovesAsideWithoutOverwritingAnEarlierCopy) {
    TempDir dir;
    WriteBytes(dir / "s.sav", kOld);
    auto first = PersistentStore::MoveAside(dir / "s.sav");
    WriteBytes(dir / "s.sav", kNew);
    auto second = PersistentStore::MoveAside(dir / "s.sav"); // most likely the same second
    EXPECT_NE(first, second);
    EXPECT_EQ(first.filename().string().rfind("s.sav.unreadable-", 0), 0u) << first;
    EXPECT_EQ(ReadBytes(first), kOld);
    EXPECT_EQ(ReadBytes(second), kNew);
    EXPECT_FALSE(std::filesystem::exists(dir / "s.sav"));
    EXPECT_THROW(PersistentStore::MoveAside(dir / "s.sav"), StoreError);
}

} // namespace
