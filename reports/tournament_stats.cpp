/*
 * Builds tourstat.txt as one string, in a fixed order: the settings, the player number and average
 * rating, the round line, the country groups, and then the country ranking. AppendCountryGroups
 * fills the vector of country totals that AppendCountryRanking later sorts and prints, so the
 * groups must be written first. The same RoundLabel that heads the round line is passed to
 * RemoveReportOfRoundGone.
 */
#include "reports/tournament_stats.h"

#include "reports/report_file.h"
#include "reports/standing_rows.h"
#include "tournament/capacities.h"
#include "tournament/players.h"
#include "tournament/round_state.h"
#include "tournament/round_tables.h"
#include "tournament/settings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The line of the head that names the round whose standings it shows.
constexpr const char* RoundLabel = "\nPosition at round ";

// Maps a pairing-system code to its shown name; an unknown code gives an empty string, so nothing
// follows "Play System:".
const char* PairingSystemText(int system) {
    switch (system) {
    case FideDubovSystem:
        return "swiss FIDE (Dubov)";
    case SingleRoundRobinSystem:
        return "Round Robin S";
    case SwissQuonSystem:
        return "swiss quon";
    case UscfSystem:
        return "swiss USCF";
    case DoubleRoundRobinSystem:
        return "Round Robin D";
    case FideBursteinSystem:
        return "swiss FIDE (Burstein)";
    default:
        return "";
    }
}

void AppendSettings(std::string& out) {
    AppendFormat(out, " Tournament Name: %s\n", FieldText(Settings.Name).c_str());
    AppendFormat(out, "           Place: %s\n", FieldText(Settings.Place).c_str());
    AppendFormat(out, "            Date: %s,%s\n", FieldText(Settings.BeginDate).c_str(),
                 FieldText(Settings.EndDate).c_str());
    AppendFormat(out, "         Arbiter: %s\n", FieldText(Settings.Arbiter).c_str());
    AppendFormat(out, "     Play System: %s\n", PairingSystemText(Settings.PairingSystem));
    AppendFormat(out, "Number of rounds: %d\n", Settings.PlannedRounds);
    // A loss is always shown as 0, and %g drops trailing zeros: with a draw of 0.5 and a win of 1
    // the line reads "0-0.5-1".
    AppendFormat(out, "      Score game: 0-%g-%g\n", static_cast<double>(Settings.ScoreSystem.draw),
                 static_cast<double>(Settings.ScoreSystem.win));
    out += "       Tie break: ";
    AppendTieBreakTitles(out, TieBreakCodes());
    out += '\n';
}

void AppendPlayerNumber(std::string& out) {
    // The loop below covers ids 1..count as given by ReportPlayerCount, while the printed number
    // is PlayerCount itself.
    const int count = ReportPlayerCount(PlayerCount);
    AppendFormat(out, "   Player Number: %d\n", PlayerCount);
    // An unrated player has no rating to average: counted as 0 he would
    // pull the field's average down.
    long long sum = 0;
    int rated = 0;
    for (int id = 1; id <= count; ++id) {
        if (Players[id].ratingUsed <= 0) continue;
        sum += Players[id].ratingUsed;
        ++rated;
    }
    out += "  Average Rating: ";
    // The average is taken in float and printed with %g, for example 2000 and 1801 give 1900.5.
    // With no rated player the line ends after the label.
    if (rated > 0) AppendFormat(out, "%g", static_cast<double>(static_cast<float>(sum) / static_cast<float>(rated)));
    out += '\n';
}

struct CountryTotal {
    std::string country;
    float total;
};

// A total in tenths as the list shows it; a value that is no number
// ranks last, so the order stays strict whatever the scores hold.
long long TotalTenths(float total) {
    // Rounds to tenths the way "%4.1f" shows it, so totals of 12.46 and 12.5 both become 125 and
    // tie.
    if (!std::isfinite(total)) return -1;
    return std::llround(static_cast<double>(total) * 10.0);
}

void AppendCountryGroups(std::string& out, int players, std::vector<CountryTotal>& countries) {
    // Players come sorted by country, so each country's players are adjacent; the grouping below
    // depends on this.
    const std::vector<int> ids = SortedPlayers(players, ComparePlayersByCountry);
    float total = 0.0f;
    int size = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Player& player = PlayerRecord(ids[i]);
        const std::string country = FieldText(player.country);
        // Each group starts with its own column head, printed when the running size is back at 0.
        if (size == 0) {
            out += "score  ID NAME                 | Rat  Tit Nat  Date\n";
            AppendRule(out, '-', 54);
        }
        const float score = ScoreRecord(ids[i]).score;
        AppendFormat(out, " %4.1f %3d %s | %4d %3s %3s  %s\n", score, ids[i], StandingName(ids[i]).c_str(),
                     player.ratingUsed, FieldText(player.title).c_str(), country.c_str(),
                     FieldText(player.birthDate).c_str());
        total += score;
        ++size;
        // A group ends at the last id or when the next player's country text differs.
        const bool last = i + 1 == ids.size() || FieldText(PlayerRecord(ids[i + 1]).country) != country;
        if (!last) continue;
        AppendFormat(out, "-------------------------------\n %4.1f %3d  <= %s\n\n", total, size,
                     country.c_str());
        countries.push_back(CountryTotal{country, total});
        // Both counters are reset so that the next group starts with its own total.
        total = 0.0f;
        size = 0;
    }
}

void AppendCountryRanking(std::string& out, std::vector<CountryTotal>& countries) {
    // Totals compare by tenths, larger first, and ties go by country code, later first. For
    // example, GER and FRA both at 12.5 print GER first.
    std::stable_sort(countries.begin(), countries.end(), [](const CountryTotal& a, const CountryTotal& b) {
        const long long ta = TotalTenths(a.total);
        const long long tb = TotalTenths(b.total);
        if (ta != tb) return ta > tb;
        return a.country > b.country;
    });
    out += "\n\n--------------------\n Pos  Score  Country\n--------------------\n";
    int position = 0;
    // Positions count up one by one, so equal totals still get different positions.
    for (const CountryTotal& c : countries)
        AppendFormat(out, " %3d  %4.1f   %s\n", ++position, c.total, c.country.c_str());
}

} // namespace

bool WriteTournamentStatistics(int players) {
    std::string out;
    AppendSettings(out);
    AppendPlayerNumber(out);
    // The label starts with a newline, which leaves a blank line above it; the round shown is
    // CurrentRound, not a parameter.
    AppendFormat(out, "%s%d sorted by country\n\n", RoundLabel, CurrentRound);
    std::vector<CountryTotal> countries;
    AppendCountryGroups(out, players, countries);
    AppendCountryRanking(out, countries);
    return WriteReportFile(DataFolderFile("tourstat.txt"), out);
}

bool RemoveTournamentStatisticsOfRoundGone(int last, bool roundsLeft) {
    return RemoveReportOfRoundGone({DataFolderFile("tourstat.txt")}, RoundLabel, last, roundsLeft);
}
