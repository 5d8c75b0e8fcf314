/*
 * Reads each .json file of a content folder straight from disk, without the engine's loader, and
 * returns a sorted warning line for each Random room.
 */
#include "app/ContentWarnings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

bool IsRandomRoom(const nlohmann::json& doc) {
    // A file that did not parse arrives here as a discarded value, which is no object.
    if (!doc.is_object())
        return false;
    auto it = doc.find("roomType");
    if (it == doc.end())
        return false;
    // The type may be written by name or by number, so both forms are matched.
    return (it->is_string() && *it == "Random") || (it->is_number_integer() && *it == 3);
}

} // namespace

std::vector<std::string> ContentWarnings(const fs::path& contentDir) {
    std::vector<std::string> warnings;
    std::error_code ec;
    // A directory error ends the scan with what was found so far; a folder that cannot be opened
    // gives no warnings.
    for (auto it = fs::recursive_directory_iterator(contentDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json")
            continue;
        std::ifstream in(it->path());
        // A document that does not parse is the loader's to report, not a warning.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (IsRandomRoom(doc))
            warnings.push_back(fs::relative(it->path(), contentDir).generic_string() +
                               ": roomType: a Random room only writes \"Random Room\" to the "
                               "log; it has no battle and no room object, so a run that enters "
                               "it cannot go on");
    }
    std::sort(warnings.begin(), warnings.end());
    return warnings;
}
