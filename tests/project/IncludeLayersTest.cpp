// The layers of src/ and which may include which. A folder includes itself and the folders
// listed for it, nothing above; a new folder needs a row here before its code can pass.
#include "support/ScratchPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Table = std::map<std::string, std::set<std::string>>;

// Serves as the whole row of "game" and the starting set for "app". It holds neither "engine" nor
// "nrbf"; LayerTable adds those where they are allowed.
const std::set<std::string> kGame = {"save", "core",     "items", "creature", "builder", "battle",
                                     "ads",  "ambience", "fur",   "campaign", "game"};

// Rows are not followed from one to the next, so each must spell out everything its folder may
// reach. "items" may include "core", and "core" may include "nrbf", yet "items" may not include
// "nrbf" because its own row lacks it.
Table LayerTable() {
    Table t = {
        {"nrbf", {}},
        {"engine", {}},
        {"save", {"nrbf"}},
        {"core", {"save", "engine", "nrbf"}},
        {"items", {"core", "save", "engine"}},
        {"creature", {"items", "core", "save", "engine"}},
        {"builder", {"creature", "items", "core", "save", "engine"}},
        {"battle", {"creature", "items", "core", "save", "engine"}},
        {"ads", {"core", "save", "engine"}},
        {"ambience", {"core", "save", "engine"}},
        {"fur", {"engine"}},
        {"campaign", {"battle", "builder", "ads", "creature", "items", "core", "save", "engine"}},
        {"render", {"engine"}},
        {"platform", {"engine"}},
    };
    t["game"] = kGame;
    t["game"].insert("engine");
    t["app"] = kGame;
    // The low folders go in here because kGame leaves them out. "app" itself is in no row, which
    // does no harm: FindBreaches lets a folder include itself without asking the table.
    for (const char* low : {"engine", "nrbf", "render", "platform"})
        t["app"].insert(low);
    return t;
}

// One finding. A folder without a row is reported with the file alone in `where`, as no line is to
// blame.
struct Breach {
    std::string where; // file:line
    std::string text;
};

// Every project include ("folder/...") of every source under `src` that its folder's row
// does not allow, or a folder with no row at all.
std::vector<Breach> FindBreaches(const fs::path& src, const Table& table) {
    std::vector<Breach> found;
    // Captures the part before the first slash of a quoted include. Angle-bracket includes and
    // quoted names without a folder do not match and so are not checked.
    const std::regex include(R"re(^\s*#\s*include\s*"([A-Za-z0-9_]+)/)re");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const fs::path rel = fs::relative(entry.path(), src);
        // A file lying directly in `src` yields its own name here, so it is reported as a folder
        // without a row.
        const std::string folder = rel.begin()->string();
        const auto row = table.find(folder);
        if (row == table.end()) {
            found.push_back(
                {"src/" + rel.string(), "folder '" + folder + "' has no row in the layer table"});
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        // The count goes up in the loop header, so lines skipped by `continue` still count and the
        // number matches the file.
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include))
                continue;
            const std::string target = m[1];
            if (target != folder && !row->second.count(target))
                found.push_back({"src/" + rel.string() + ":" + std::to_string(n),
                                 folder + " may not include " + target + ": " + line});
        }
    }
    return found;
}

TEST(IncludeLayers, EveryIncludeKeepsToTheTable) {
    const auto breaches = FindBreaches(fs::path(CHIMERA_SOURCE_DIR) / "src", LayerTable());
    for (const auto& b : breaches)
        ADD_FAILURE() << b.where << ": " << b.text;
}

TEST(IncludeLayers, APlantedIncludeIsNamedWithItsLine) {
    const fs::path root = ScratchPath("layers");
    // Leftovers of an earlier run would be walked too and change the number of breaches.
    fs::remove_all(root);
    fs::create_directories(root / "items");
    fs::create_directories(root / "core");
    fs::create_directories(root / "mystery");
    std::ofstream(root / "items" / "Ok.h") << "#include \"core/Hub.h\"\n#include <vector>\n";
    std::ofstream(root / "core" / "Bad.cpp")
        << "#include \"core/Bad.h\"\n\n  #  include \"campaign/CampaignManager.h\"\n";
    std::ofstream(root / "mystery" / "X.h") << "\n";
    auto breaches = FindBreaches(root, LayerTable());
    fs::remove_all(root);

    ASSERT_EQ(breaches.size(), 2u);
    // Directory iteration promises no order, so the findings are sorted before they are compared
    // by index.
    std::sort(breaches.begin(), breaches.end(),
              [](const Breach& a, const Breach& b) { return a.where < b.where; });
    EXPECT_EQ(breaches[0].where, "src/core/Bad.cpp:3");
    EXPECT_NE(breaches[0].text.find("core may not include campaign"), std::string::npos);
    EXPECT_EQ(breaches[1].where, "src/mystery/X.h");
}

} // namespace
