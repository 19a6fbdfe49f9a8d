// The result lists of a round: "result%d.txt" and the web page
// "result%d.html" in the DataFolder, the round's boards in board order with
// the result text of each game (" ... " while it is not played). Written
// when a round's results are saved, for the ShownRound, which may be an
// earlier round being corrected. Only reads the tournament's tables.
// RemoveResultLists takes them away once the round's results are no more.
#pragma once

// Writes both lists of round whole; each is written even when the other
// fails. Returns true only when both were written.
bool WriteResultLists(int round);
// Removes both lists of round; one that cannot be taken away is noted
// (RemoveReportFile). True when none is left.
bool RemoveResultLists(int round);
