#include "engine/content/StrictJson.h"

#include "engine/Content.h"
#include "engine/content/Messages.h"

#include <set>
#include <vector>

namespace engine::content {

using json = nlohmann::json;

// Parses a document, refusing a key written twice in one object: the parser alone would keep
// the last value without a word, and the author would not know which one counts.
json ParseWithoutDuplicateKeys(const std::string& text, const std::string& file) {
    struct Level {
        bool object;
        std::set<std::string> keys;
        std::string key;       // an object's: the key of the value being read
        std::size_t count = 0; // a list's: the values read
    };
    // The path is made only for a message: kept for every level, it would grow with the square
    // of the nesting.
    std::vector<Level> levels;
    auto pathTo = [&levels](std::size_t depth) {
        std::string path;
        for (std::size_t i = 0; i < depth; ++i)
            path = levels[i].object ? Join(path, levels[i].key) : Index(path, levels[i].count);
        return path;
    };
    auto oneMore = [&levels] {
        if (!levels.empty() && !levels.back().object)
            ++levels.back().count;
    };
    json::parser_callback_t check = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start:
            levels.push_back({event == json::parse_event_t::object_start, {}, {}, 0});
            break;
        case json::parse_event_t::key: {
            Level& l = levels.back();
            l.key = parsed.get<std::string>();
            if (!l.keys.insert(l.key).second)
                throw ContentError(file, pathTo(levels.size()),
                                   "the key " + ShortString(l.key) +
                                       " is written twice in one object; keep one");
            break;
        }
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            levels.pop_back();
            oneMore();
            break;
        case json::parse_event_t::value:
            oneMore();
            break;
        }
        return true;
    };
    return json::parse(text, check);
}

} // namespace engine::content
