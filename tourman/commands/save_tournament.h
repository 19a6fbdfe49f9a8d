// The one save routine under the Save item (SaveTournamentCommand, with
// the tournament commands), the autosaves and the close; and the save of a
// change that the standings show, which writes them after it.
#pragma once

#include <string>

// The close of the box of a save that failed: the tournament's files are as
// they were, what the window holds beyond them is kept there until a save
// that works.
inline constexpr const char* NotSavedWayOn =
    "The tournament's files are as they were: the window holds what they do not.\nMake room, or take away what "
    "stands in the way, then save with File > Save (or \"Save first\" at Exit).";

// Writes the tournament file when it is not up to date (the player list
// committed first) and, once the registration is closed, the round-state
// file; the two in one change of the tournament's journal when both are
// written (a change a kill or a failed rename left standing is finished
// first, and said so). With
// no registered player, or no file name given yet, it alerts and
// writes nothing. True when everything it had to write was written; else
// its alert ends in NotSavedWayOn.
bool SaveTournament();
// SaveTournament for the autosave of the results: the tournament file, when
// it would be written as it is, is left alone.
bool AutosaveTournament();
// A change that a list prints, once the registration is closed (settings,
// a player's name, rating or availability, a BYE given by hand), reaches
// every list as a command's reports do: the tournament saved with the
// marker of reports owed, then every list written as an open owing reports
// writes them (WriteReportsOfState: a proposal, which no file holds, those
// of the rounds before it and its own pairing lists; a round waiting for
// its results, the standings of the rounds before it), then the marker
// settled, so that a stop in between has the next open write them, and the
// window shown with the scores they print. False after the alert of a save
// that failed, ending in asItWas.
bool SaveWithLists(const std::string& asItWas);
// SaveTournament for the player form's change or late entry (a BYE given by
// hand among them); once the registration is closed, SaveWithLists: the
// lists show the players (names, ratings, "(W)" for one not available) as
// an open writes them again.
bool SaveChangedPlayers();
// Writes the tournament file of a registration still open, as one change of
// the tournament's files; false after its alert, the file as it was.
bool WriteOpenRegistration();
// Alerts and returns true while the tournament has no file name (none was
// created or opened): there is nowhere to write its files.
bool RefuseUnnamedTournament();
