// A player who has only the console: rounds at the real table decided from the printed cards
// with the simulator's `best` rule. The printed cards must be the ones the window draws, the
// dealer's only once they are face up, so every decision is the one the window would give.
#include "TableFixture.h"

#include "frontends/console/ConsoleFrontEnd.h"
#include "tools/sim/BestPlay.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace tabletest {
namespace {

// The picture lines of the last screen printed: path -> caption.
std::map<std::string, std::string> picturesOfLastScreen(const std::string& out) {
    std::map<std::string, std::string> pictures;
    std::istringstream lines(out.substr(out.rfind("scene ")));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("picture ", 0) != 0) continue;
        const auto quote = line.find(" \"");
        pictures[line.substr(8, quote - 8)] = line.substr(quote + 2, line.size() - quote - 3);
    }
    return pictures;
}

class ConsoleDecision : public TableFixture {
protected:
    static std::shared_ptr<const sim::BestPlay> best() {
        static const auto table = sim::BestPlay::Compute(4, false); // never the player's cache
        return table;
    }

    // Runs one console command and returns the screen it printed.
    std::string command(const std::string& line) {
        out.str("");
        EXPECT_TRUE(console.execute(*eng, line));
        EXPECT_EQ(out.str().find("error "), std::string::npos) << line << ":\n" << out.str();
        if (out.str().find("error ") != std::string::npos) throw std::runtime_error("stopped at " + line);
        return out.str();
    }

    // The five cards of a row as printed, in slot order; fewer when some are not named.
    static Custom::CardList printed(const std::map<std::string, std::string>& pictures, const std::string& row) {
        Custom::CardList cards;
        for (int i = 0; i < 5; ++i)
            if (auto it = pictures.find("Canvas/" + row + "/" + row + std::to_string(i)); it != pictures.end()) cards.push_back(card(it->second));
        return cards;
    }

    // The five cards the window draws: the face each slot's picture shows ("card/N").
    static Custom::CardList drawn(engine::Image* (OfflineTable::*slot)(int) const, const OfflineTable& table) {
        Custom::CardList cards;
        for (int i = 0; i < 5; ++i) {
            const engine::Image* image = (table.*slot)(i);
            const std::string& name = image->sprite->name;
            const int face = std::stoi(name.substr(name.find('/') + 1));
            cards.push_back(card(Custom::CardNotation::Format(Cards(face % 13 + 2, "", face / 13))));
        }
        return cards;
    }

    std::istringstream in;
    std::ostringstream out;
    console::ConsoleFrontEnd console{in, out, {.strict = true}};
};

TEST_F(ConsoleDecision, RoundsDecidedFromThePrintedCardsMakeTheWindowsDecisions) {
    openTable(0, 1'000'000);
    std::map<sim::Decision, int> made;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round == 0) {
            command("press chipLow");
            command("press AnteBox");
        } else {
            command("press Rebet");
            command("wait 3"); // the last round's cards are swept off first
        }
        command("press Deal");
        const auto dealt = picturesOfLastScreen(command("wait 3"));
        const Custom::CardList player = printed(dealt, "PlayerCards");
        ASSERT_EQ(player.size(), 5u) << "the player's cards are named once they are down";
        EXPECT_TRUE(printed(dealt, "DealerCards").empty()) << "face-down cards say nothing";
        EXPECT_EQ(player, drawn(&OfflineTable::playerCardImage, *table));

        const sim::Decision decision = best()->decisionFor(player);
        EXPECT_EQ(decision, best()->decisionFor(drawn(&OfflineTable::playerCardImage, *table)));
        ++made[decision];
        command(decision == sim::Decision::Fold ? "press Fold" : decision == sim::Decision::Play1 ? "press bet1" : "press bet3");
        const auto settled = picturesOfLastScreen(command("wait 8"));
        EXPECT_EQ(printed(settled, "DealerCards"), drawn(&OfflineTable::dealerCardImage, *table)) << "face up now, named";
        EXPECT_EQ(printed(settled, "PlayerCards"), player);
    }
    for (const sim::Decision decision : {sim::Decision::Fold, sim::Decision::Play1, sim::Decision::Play3})
        EXPECT_GT(made[decision], 0) << "every decision was made from printed cards: " << static_cast<int>(decision);
}

} // namespace
} // namespace tabletest
