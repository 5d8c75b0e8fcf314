#pragma once
// The live save record and the save file it is loaded from and written to.
#include "core/GameData.h"
#include "core/InitialSaveData.h"
#include "core/SessionData.h"
#include "engine/Component.h"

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

    std::string saveFileName = "chimera.sav";          // a plain file name inside the data folder
    engine::AssetRef<InitialSaveData> initialSaveData; // the record of a first start
    // The live save record: one object for the whole run; a load copies into it.
    std::shared_ptr<GameData> liveSaveData = std::make_shared<GameData>();
    SessionData sessionData;

    // Reads the save file into the live record; without a readable one the initial values
    // stand. An unreadable file is moved aside first, so nothing overwrites it.
    void LoadFile();
    // Adds the play time since the last save and writes the whole record. False (and a line
    // in the debug log) when the file could not be written; the previous save is then intact.
    bool SaveFile();

    static std::vector<std::uint8_t> GameDataToByteArray(const GameData& gamedata);
    // Nothing when the bytes hold a root of another class; throws when they are not a
    // readable save.
    static std::optional<GameData> ByteArrayToClass(std::span<const std::uint8_t> arr);

    std::filesystem::path SavePath() const;
    // The play time after `elapsedSeconds` more, rounded to whole milliseconds.
    static TimeSpan AddPlayTime(TimeSpan total, double elapsedSeconds);

  private:
    void ApplyInitialValues();
    bool initialised_ = false;
};
