#pragma once
// The live save record and the save file it is loaded from and written to.
#include "core/InitialSaveData.h"
#include "core/SessionData.h"
#include "engine/Component.h"
#include "save/GameData.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Registry;
}

class SaveNotice;

class PersistentData : public engine::Component {
  public:
    static void Register(engine::Registry& r);
    PersistentData();

    std::string saveFileName = "chimera.sav";          // a plain file name inside the data folder
    engine::AssetRef<InitialSaveData> initialSaveData; // the record of a first start
    // The live save record: one object for the whole run; a load copies into it.
    std::shared_ptr<GameData> liveSaveData = std::make_shared<GameData>();
    SessionData sessionData;
    engine::Ref<SaveNotice> saveNotice; // tells the player of a save that failed; may be unset

    // Sets the initial values, then reads the save file over them, after clearing the
    // temporary files that killed writes left beside it. A file whose bytes do not decode is
    // moved aside, so nothing overwrites it. One that cannot be opened (its permissions) is
    // left where it is, and this run never saves over it, as when a damaged one cannot be
    // moved aside.
    void LoadFile();
    // Adds the play time since the last save and writes the whole record: each action of the
    // player that saves calls it once, after changing the record in memory. False when the
    // file could not be written; the previous save is then intact, the live record keeps the
    // progress for the next save, the debug log has the error and the player is told why.
    bool SaveFile();
    // Tells the player that progress was not saved, and why ("the disk is full").
    void TellNotSaved(const std::string& why);

    static std::vector<std::uint8_t> GameDataToByteArray(const GameData& gamedata);
    // Nothing when the bytes hold a root of another class; throws when they are not a
    // readable save.
    static std::optional<GameData> ByteArrayToClass(std::span<const std::uint8_t> arr);

    std::filesystem::path SavePath() const;
    // The play time after `elapsedSeconds` more, rounded to whole milliseconds; nothing
    // when the sum is beyond what a time span holds.
    static std::optional<TimeSpan> AddPlayTime(TimeSpan total, double elapsedSeconds);

  private:
    // Moves a save whose bytes do not decode aside, or keeps this run off it if it cannot.
    void MoveAsideDamaged(const std::filesystem::path& path, const std::string& why);

    // Why this run must not write the save file (a file there it could not read or move
    // aside), for the log and in the player's words; empty when saving is safe.
    std::string _keepOffFile;
    std::string _keepOffWhy;
};
