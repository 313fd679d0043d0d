// brindle-sim: operator tools for the card rules.
//   brindle-sim eval PLAYER [--dealer DEALER] [--json]   one hand, or a showdown
//   brindle-sim eval --stdin                             "PLAYER" or "PLAYER | DEALER" per line, JSON per line
//   brindle-sim enumerate [--json]                       every five-card hand: categories and side-bet returns
#include "tools/sim/EnumerateCommand.h"
#include "tools/sim/EvalCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Brindle Poker operator tools: check the card rules by hand"};
    app.require_subcommand(1);

    auto* eval = app.add_subcommand("eval", "Judge a player's hand, and with --dealer the showdown");
    std::vector<std::string> player, dealer;
    bool evalJson = false, lines = false;
    eval->add_option("PLAYER", player, "five cards, e.g. \"As Kd 4c 3s 2h\" (ranks 2-9 T J Q K A, suits s h d c)");
    eval->add_option("--dealer", dealer, "the dealer's five cards")->expected(1, 5);
    eval->add_flag("--json", evalJson, "one JSON object");
    eval->add_flag("--stdin", lines, "read one hand per line (PLAYER or PLAYER | DEALER), write one JSON object per line");

    auto* enumerate = app.add_subcommand("enumerate", "Count every five-card hand by category and give the side bets' exact return");
    bool enumerateJson = false;
    enumerate->add_flag("--json", enumerateJson, "one JSON object");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e); // --help
        // A bad command line is refused in one line, like bad cards.
        std::fprintf(stderr, "brindle-sim: %s\n", e.what());
        return sim::EvalCommand::BadInput;
    }

    if (*enumerate) return sim::EnumerateCommand::run(enumerateJson, stdout);
    if (lines) {
        if (!player.empty() || !dealer.empty()) {
            std::fprintf(stderr, "brindle-sim: --stdin reads the hands from standard input; give no cards\n");
            return sim::EvalCommand::BadInput;
        }
        return sim::EvalCommand::runLines(stdin, stdout, stderr);
    }
    std::optional<std::string> dealerText;
    if (!dealer.empty()) dealerText = joined(dealer);
    return sim::EvalCommand::run(joined(player), dealerText, evalJson, stdout, stderr);
}
