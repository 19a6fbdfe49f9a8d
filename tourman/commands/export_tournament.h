// File > Export: the export of a tournament, a new tournament file from the
// settings typed into the settings dialog's export kind and the registered
// players whose rating lies in a range; and the move of a player into
// another tournament's file (Selected Player). The open tournament is not
// changed. Each holds the target's folder while it writes (held_folder.h).
#pragma once

#include <string>

struct WkObject;

// Which rating the export's range applies to.
enum ExportRatingList { ExportNational, ExportFide, ExportEither };

// Whether a player's ratings put him in the range low..high (both
// included) of the list: the national rating, the FIDE rating, or either.
bool InExportRange(int fideRating, int nationalRating, int low, int high, ExportRatingList list);

// File, Export, Tournament: commits the player list while the registration is
// open (alert MsgNoPlayerRegistered and nothing more without players) and opens
// the settings dialog's export kind.
void ExportTournamentCommand();

// The export kind's OK: checks the fields as the settings OK does, refuses
// a file name already taken, writes "<folder><base>.qon" and reports the
// count. Every refusal and a failed write leave the dialog open.
void OnExportOk(WkObject* button, void* record, void* data);

// Appends one player line to another tournament's file (path ends in "qon")
// and raises its count, as a change of that tournament's own files
// (TournamentFiles of its folder and name, journal.h): its folder held
// against other programs from before its record is looked at until the
// change is made, a change of it left standing finished first, or the move
// refused where that record is not obeyed. 1 after the alert "The player has
// been moved"; 0 after an alert, the target file untouched.
int AppendPlayerToTournamentFile(const std::string& path, const std::string& line);
