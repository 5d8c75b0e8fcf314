/*
 * Keeps the game's progress in one live record and moves it between memory and the save file.
 * LoadFile resets that record and then replaces its contents with the decoded file; SaveFile adds
 * the play time, encodes the record and writes it. The two share _keepOffFile: a load that meets a
 * file it can neither read nor move aside fills it in, and later saves then stop before touching
 * the disk. Loading therefore has to come before the first save, or that guard is not yet set.
 */
#include "core/PersistentData.h"

#include "core/SaveNotice.h"
#include "engine/Engine.h"
#include "engine/PersistentStore.h"
#include "engine/Registry.h"
#include "save/SaveGraph.h"

#include <cerrno>
#include <cmath>

namespace {

// A name that stays inside the data folder: no separators, no "." or "..".
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// A loaded record may lack sub-records; the game reads them everywhere, so fresh empty ones
// stand in (a missing record holds no progress to lose).
void FillMissingRecords(GameData& d) {
    // Replaces just the null pointers, so a complete record passes through unchanged and the call
    // can be repeated.
    if (!d.serializedCreature)
        d.serializedCreature = std::make_shared<SerializedCreature>();
    if (!d.serializedInventory)
        d.serializedInventory = std::make_shared<SerializedInventory>();
    if (!d.playerAttributes)
        d.playerAttributes = std::make_shared<PlayerAttributes>();
}

// Why a write failed, in the player's words.
std::string NotSavedWhy(int error) {
    // Takes the errno value carried by a StoreError. Zero matches no case, so a failure without a
    // system code gets the general sentence at the end.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EFBIG:
        return "the file size limit is reached";
    case EROFS:
    case EACCES:
    case EPERM:
        return "the data folder is read-only";
    case ENOTDIR:
    case EEXIST:
        return "the data folder cannot be made";
    case EIO:
        return "the disk cannot be written";
    default:
        return "the save file cannot be written";
    }
}

} // namespace

std::filesystem::path PersistentData::SavePath() const {
    return engine::PersistentStore::Folder() / saveFileName;
}

PersistentData::PersistentData() {
    // The initializer in the header has already made the record, so it can be dereferenced here.
    // Filling it gives readers their sub-records even before LoadFile runs.
    FillMissingRecords(*liveSaveData);
}

void PersistentData::LoadFile() {
    *liveSaveData = initialSaveData ? initialSaveData->Make() : GameData{};
    // Comes before the early returns below, so each of them leaves a complete record behind.
    FillMissingRecords(*liveSaveData);
    // This return leaves _keepOffFile empty; SaveFile repeats the name check and refuses there.
    if (!IsPlainFileName(saveFileName)) {
        engine().log().Error("PersistentData: save file name \"" + saveFileName +
                             "\" is not a plain file name; progress will not be loaded or saved");
        return;
    }
    const std::filesystem::path path = SavePath();
    if (const int cleared = engine::PersistentStore::ClearStaleTemporaries(path))
        engine().log().Log("PersistentData: removed " + std::to_string(cleared) +
                           " temporary file(s) that an interrupted save left beside " +
                           path.string());
    // With an error_code, exists reports a failed check in ec instead of throwing
    // filesystem_error, and a file that simply is not there leaves ec clear. That separates "no
    // file", a first start, from "cannot tell", where a save could overwrite progress.
    std::error_code ec;
    const bool found = std::filesystem::exists(path, ec);
    if (ec) {
        _keepOffFile = "it could not be checked (" + ec.message() + ")";
        _keepOffWhy = "the save file cannot be opened";
        engine().log().Error("PersistentData: cannot check save file " + path.string() + ": " +
                             ec.message() + "; progress will not be saved over it");
        return;
    }
    if (!found)
        return; // a first start
    // Reading and decoding work on local values, so a failure in either leaves the live record
    // with the initial values set above.
    try {
        const std::vector<std::uint8_t> bytes = engine::PersistentStore::ReadFile(path);
        std::optional<GameData> loaded = ByteArrayToClass(bytes);
        if (!loaded) {
            // Lands in the last handler below, so a file with the wrong root is moved aside like
            // one that does not decode.
            throw std::runtime_error("its root object is not a GameData record");
        }
        FillMissingRecords(*loaded);
        // Copy into the live object: whoever holds it sees the loaded values.
        *liveSaveData = std::move(*loaded);
    } catch (const engine::NotAFileError& e) {
        // A folder, device or FIFO holds no progress to move aside, and is no place to save.
        _keepOffFile = "it is not a regular file";
        _keepOffWhy = "something else has the save file's name";
        engine().log().Log(std::string("PersistentData: ") + e.what() +
                           "; progress will not be saved over it");
    } catch (const engine::StoreError& e) {
        // Only a zero code moves the file. With any other code the bytes may be good and readable
        // on a later run, so the file keeps its name and the guard is set.
        if (e.error() == 0) {
            MoveAsideDamaged(path, e.what()); // too large to be a save
            return;
        }
        // Not damaged: it could not be opened or read (its permissions, a failing disk).
        _keepOffFile = "it could not be opened";
        _keepOffWhy = "the save file cannot be opened";
        engine().log().Warning(std::string("PersistentData: ") + e.what() +
                               "; the file is left as it is, and this run keeps its progress "
                               "in memory without saving over it");
    } catch (const std::exception& e) {
        MoveAsideDamaged(path, e.what());
    }
}

void PersistentData::MoveAsideDamaged(const std::filesystem::path& path, const std::string& why) {
    // After a successful move _keepOffFile stays empty, so the next save writes a new file under
    // the old name. Either outcome ends up in the same single log line.
    std::string where;
    try {
        where = "; kept as " + engine::PersistentStore::MoveAside(path).string();
    } catch (const std::exception& moveError) {
        // Saving now would overwrite the only copy: keep off it for this run.
        where = std::string("; could not be moved aside (") + moveError.what() +
                "), so progress will not be saved over it";
        _keepOffFile = "the unreadable save there could not be moved aside";
        _keepOffWhy = "the damaged save file cannot be moved aside";
    }
    engine().log().Error("PersistentData: cannot read save file " + path.string() + ": " + why +
                         where);
}

std::optional<TimeSpan> PersistentData::AddPlayTime(TimeSpan total, double elapsedSeconds) {
    // A tick is 100 ns, so 1e7 make a second. Example: 15,000,000 ticks (1.5 s) plus 0.2506 s is
    // 1750.6 ms, which rounds to 1751 ms and returns 17,510,000 ticks.
    const double seconds = static_cast<double>(total.count()) / 1e7 + elapsedSeconds;
    const double ms = std::round(seconds * 1000.0); // halves away from zero
    // The limit is 922,337,203,685,477 ms, small enough for a double to hold exactly, and
    // multiplying it by 10000 still fits in 64 bits.
    constexpr double kMostMs = static_cast<double>(INT64_MAX / 10000);
    // Written as a negation because comparisons with NaN are false, so NaN is caught too. It must
    // precede the cast: converting a double that does not fit the integer is undefined.
    if (!(std::abs(ms) <= kMostMs))
        return std::nullopt; // beyond a time span (a damaged save's total), or not a number
    return TimeSpan(static_cast<std::int64_t>(ms) * 10000);
}

bool PersistentData::SaveFile() {
    const float now = static_cast<float>(engine().clock().realTime);
    const float elapsed = now - sessionData.lastTimeStamp;
    // Moves on even if the write fails later, because the seconds are already in the live record.
    // Example: a failed save at 130 s after one at 100 s adds 30 s, and a retry at 135 s adds just
    // 5 s.
    sessionData.lastTimeStamp = now;
    if (auto total = AddPlayTime(liveSaveData->TotalTimePlayed, elapsed))
        liveSaveData->TotalTimePlayed = *total;
    else
        engine().log().Warning("PersistentData: the play time cannot grow past " +
                               std::to_string(liveSaveData->TotalTimePlayed.count()) +
                               " ticks; it is kept as it was");
    if (!IsPlainFileName(saveFileName)) {
        engine().log().Error("PersistentData: save file name \"" + saveFileName +
                             "\" is not a plain file name; nothing was saved");
        TellNotSaved("the save file's name is not valid");
        return false;
    }
    if (!_keepOffFile.empty()) {
        engine().log().Error("PersistentData: the game was not saved: the save file is kept as "
                             "it is because " +
                             _keepOffFile);
        TellNotSaved(_keepOffWhy);
        return false;
    }
    try {
        // The record is fully encoded before WriteFile is entered, so an exception from the
        // encoder leaves the existing file untouched.
        engine::PersistentStore::WriteFile(SavePath(), GameDataToByteArray(*liveSaveData));
        return true;
    } catch (const engine::StoreError& e) {
        engine().log().Error(std::string("PersistentData: the game was not saved: ") + e.what());
        TellNotSaved(NotSavedWhy(e.error()));
    } catch (const std::exception& e) {
        engine().log().Error(std::string("PersistentData: the game was not saved: ") + e.what());
        TellNotSaved(NotSavedWhy(0));
    }
    return false;
}

void PersistentData::TellNotSaved(const std::string& why) {
    if (saveNotice)
        saveNotice->Show("Not saved: " + why);
}

std::vector<std::uint8_t> PersistentData::GameDataToByteArray(const GameData& gamedata) {
    return SaveGraph::Encode(gamedata);
}

std::optional<GameData> PersistentData::ByteArrayToClass(std::span<const std::uint8_t> arr) {
    return SaveGraph::Decode(arr);
}

void PersistentData::Register(engine::Registry& r) {
    r.Record<SessionData>("SessionData").Field("lastTimeStamp", &SessionData::lastTimeStamp);
    r.Component<PersistentData>("PersistentData")
        .Field("saveFileName", &PersistentData::saveFileName)
        .Field("initialSaveData", &PersistentData::initialSaveData)
        .Field("sessionData", &PersistentData::sessionData)
        .Field("saveNotice", &PersistentData::saveNotice);
}
