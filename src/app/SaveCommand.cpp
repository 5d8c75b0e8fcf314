/*
 * Converts save files to JSON and back for the command line. RunSaveCommand picks Dump or Pack by
 * the first argument and checks the argument count; Dump gets its text from SaveFileAsJson, while
 * Pack parses JSON into a GameData and encodes that. The layers below report failures as
 * exceptions, which are turned here into a message and an exit status.
 */
#include "app/SaveCommand.h"

#include "app/CommandError.h"

#include "engine/PersistentStore.h"
#include "nrbf/FormatError.h"
#include "save/SaveGraph.h"
#include "save/SaveJson.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage = "usage: chimera save dump FILE | chimera save pack IN.json OUT";

int Error(int status, const std::string& message) {
    return CommandError("save", status, message);
}

int Dump(const std::string& file) {
    std::string json;
    try {
        // The whole text is built before any of it is printed, so a file that cannot be decoded
        // leaves stdout empty.
        json = SaveFileAsJson(file) + '\n';
    } catch (const SaveFileError& e) {
        return Error(1, e.what());
    }
    // stdout is buffered, so a full disk or a closed pipe may show only at the flush; both results
    // have to be good for status 0.
    const bool written = std::fwrite(json.data(), 1, json.size(), stdout) == json.size();
    return written && std::fflush(stdout) == 0 ? 0 : Error(1, "cannot write to standard output");
}

int Pack(const std::string& in, const std::string& out) {
    std::vector<std::uint8_t> text;
    try {
        text = engine::PersistentStore::ReadFile(in);
    } catch (const engine::StoreError& e) {
        return Error(1, e.what());
    }
    GameData data;
    try {
        data = SaveJson::Parse(
            std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    } catch (const SaveJsonError& e) {
        // JSON that does not parse gives status 2, unlike the 1 for a file that cannot be read or
        // written.
        return Error(2, in + ": " + e.what());
    }
    try {
        // Encode finishes before WriteFile is called, so data that cannot be encoded leaves the
        // output file as it was.
        engine::PersistentStore::WriteFile(out, SaveGraph::Encode(data));
    } catch (const std::exception& e) {
        return Error(1, e.what());
    }
    return 0;
}

} // namespace

// Callers have one error type to catch: failures of the store, the binary format and the save
// graph are rethrown as SaveFileError, the latter two with the file's name put in front.
std::string SaveFileAsJson(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = engine::PersistentStore::ReadFile(file);
    } catch (const engine::StoreError& e) {
        throw SaveFileError(e.what());
    }
    const std::string name = file.string();
    try {
        std::optional<GameData> data = SaveGraph::Decode(bytes);
        // An empty result means the bytes were decoded but hold some other kind of root object,
        // which is told apart from a file that cannot be decoded.
        if (!data)
            throw SaveFileError(name + ": not a save file: its root object is not a GameData");
        return SaveJson::Dump(*data);
    } catch (const nrbf::FormatError& e) {
        throw SaveFileError(name + ": not a readable save file: " + e.what());
    } catch (const SaveGraphError& e) {
        throw SaveFileError(name + ": not a readable save file: " + e.what());
    }
}

int RunSaveCommand(int argc, char** argv) {
    // Help is recognised only as the first argument; in "dump --help" the second word is taken as
    // a file name.
    if (argc >= 1 && (std::string_view(argv[0]) == "--help" || std::string_view(argv[0]) == "-h")) {
        std::cout << kUsage << "\n";
        return 0;
    }
    if (argc < 1)
        return Error(2, std::string("missing command; ") + kUsage);
    std::string_view command = argv[0];
    if (command == "dump") {
        if (argc != 2)
            return Error(2, std::string("dump takes one file; ") + kUsage);
        return Dump(argv[1]);
    }
    if (command == "pack") {
        if (argc != 3)
            return Error(2, std::string("pack takes an input and an output file; ") + kUsage);
        return Pack(argv[1], argv[2]);
    }
    return Error(2, "unknown command '" + std::string(command) + "'; " + kUsage);
}
