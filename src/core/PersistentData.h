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

class PersistentData : public engine::Component {
  public:
    static void Register(engine::Registry& r);
    PersistentData();

    std::string saveFileName = "chimera.sav";          // a plain file name inside the data folder
    engine::AssetRef<InitialSaveData> initialSaveData; // the record of a first start
    // The live save record: one object for the whole run; a load copies into it.
    std::shared_ptr<GameData> liveSaveData = std::make_shared<GameData>();
    SessionData sessionData;

    // Sets the initial values, then reads the save file over them. An unreadable file is
    // moved aside, so nothing overwrites it; if it cannot be moved, this run never saves.
    void LoadFile();
    // Adds the play time since the last save and writes the whole record. False (and a line
    // in the debug log) when the file could not be written; the previous save is then intact.
    bool SaveFile();

    static std::vector<std::uint8_t> GameDataToByteArray(const GameData& gamedata);
    // Nothing when the bytes hold a root of another class; throws when they are not a
    // readable save.
    static std::optional<GameData> ByteArrayToClass(std::span<const std::uint8_t> arr);

    std::filesystem::path SavePath() const;
    // The play time after `elapsedSeconds` more, rounded to whole milliseconds; nothing
    // when the sum is beyond what a time span holds.
    static std::optional<TimeSpan> AddPlayTime(TimeSpan total, double elapsedSeconds);

  private:
    // Why this run must not write the save file (a file there it could not read or move
    // aside); empty when saving is safe.
    std::string _keepOffFile;
};
