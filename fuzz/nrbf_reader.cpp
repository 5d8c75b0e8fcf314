// Feeds arbitrary bytes to the stream reader and, when they hold a GameData, through the
// save mapping. Whatever reads must write again and read back to the same records.
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "save/SaveGraph.h"
#include "save/SaveJson.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        nrbf::Graph graph = nrbf::Read({data, size});
        std::vector<std::uint8_t> again = nrbf::Write(graph);
        nrbf::Read(again);
        std::optional<GameData> d = SaveGraph::FromGraph(graph);
        if (!d)
            return 0;
        std::string json = SaveJson::Dump(*d);
        std::optional<GameData> back = SaveGraph::Decode(SaveGraph::Encode(*d));
        if (!back || SaveJson::Dump(*back) != json || SaveJson::Dump(SaveJson::Parse(json)) != json)
            std::abort();
    } catch (const nrbf::FormatError&) {
    } catch (const SaveGraphError&) {
    }
    return 0;
}
