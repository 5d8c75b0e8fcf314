#pragma once
// A campaign's rooms walked as a run moves through them, from its start: a room leads on to
// the next of its pathway, a crossroads into the first room of each of its pathways, a dead
// end back to the crossroads that led into its pathway, a boss home, and so does the bonfire of
// the prologue (the campaign whose entry pathway holds a prologue room). Its faults are the
// pathways and rooms that would stop a run: an empty pathway, one that runs out under a room
// that leads on, a dead end with no crossroads to return to, rooms no run reaches.
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

struct Campaign;
struct Pathway;
struct Room;

class CampaignWalk {
  public:
    struct Fault {
        std::string document; // as the content names it, e.g. campaigns/plains/paths/entry.json
        std::string field;
        std::string problem;
    };

    explicit CampaignWalk(const Campaign& campaign);

    const std::vector<Fault>& faults() const { return faults_; }
    // Every pathway the run enters, with the rooms of it the run reaches.
    const std::map<const Pathway*, std::vector<bool>>& reached() const { return reached_; }
    // The Random rooms the run enters: a run stops there, as the room was authored.
    const std::set<const Room*>& randomRooms() const { return random_; }

  private:
    struct Step {
        const Pathway* pathway;
        std::size_t index;
        bool fromCrossroads; // the pathway was entered from a crossroads, to which a dead end
                             // returns
    };

    void Take(const Step& step, std::vector<Step>& next);
    void Fail(const Pathway& pathway, std::size_t index, const std::string& problem);
    void Report(const std::string& document, const std::string& field, const std::string& problem);

    bool prologue_ = false;
    std::vector<Fault> faults_;
    std::map<const Pathway*, std::vector<bool>> reached_;
    std::set<std::tuple<const Pathway*, std::size_t, bool>> seen_;
    std::set<const Room*> random_;
};
