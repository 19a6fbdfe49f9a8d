// The tournament settings dialog.
//
// One dialog edits the whole settings record: to make a new tournament, to
// change the open one, or to give the settings of an export (whose OK
// handler lives in export_tournament.*, which connects it). The dialog's input widgets are held
// in SettingsDialog while the window lives (only one at a time; opening
// another replaces the handles) and are forgotten with it. Nothing reaches
// the settings before OK, and OK stores nothing unless every field passes
// and its folder and file name lead to no other tournament's file (nor,
// where the settings' save or a new tournament's file cannot be written,
// keeps them). The OK of a new tournament hands the settings stored to the
// command that starts it (NewTournamentAccepted), which writes its file
// first.
#pragma once

#include <string>

struct WkObject;
struct TournamentSettings;

enum SettingsDialogKind { ModifySettingsKind = 0, NewTournamentKind = 1, ExportTournamentKind = 2 };

struct SettingsFields {
    WkObject* window = nullptr;
    int kind = ModifySettingsKind;
    WkObject* name = nullptr;
    WkObject* place = nullptr;
    WkObject* beginDate = nullptr;
    WkObject* endDate = nullptr;
    WkObject* arbiter = nullptr;
    WkObject* pairingSystem = nullptr; // read-only drop-down, "N: ..."
    WkObject* rounds = nullptr;
    WkObject* scoreSystem = nullptr; // read-only drop-down
    WkObject* tieBreaks[10] = {};    // check boxes by tie-break code 1..9
    WkObject* tieBreakOrder = nullptr;
    WkObject* dataFolderButton = nullptr;
    WkObject* dataFolder = nullptr;
    WkObject* baseName = nullptr;
    WkObject* ratingChoice = nullptr;
    WkObject* acceleratedRounds = nullptr;
    // The export kind's own fields.
    WkObject* lowestRating = nullptr;
    WkObject* highestRating = nullptr;
    WkObject* ratingList = nullptr; // "National", "FIDE" or "Either"
    WkObject* okButton = nullptr;
    WkObject* closeButton = nullptr;
};

extern SettingsFields SettingsDialog;

// The alert of a new tournament's or an export's file whose name is taken
// (changed settings that would lead the open tournament over another's
// file name the folder and the file instead).
inline constexpr const char* FileExistsText = "A file with the same name already exist! Chooce another name";

// Builds and shows the dialog of a kind and returns at once; the dialog
// is modal and ends with its OK or close button.
void OpenSettingsDialog(int kind);

// The dialog's fields read into settings (a copy of the open tournament's
// settings, changed only where the dialog holds a value). Every field is
// checked first; false after the alert of the first refusal, settings then
// partly filled and not to be used. The modify kind also refuses, once the
// registration is closed, a change between the Swiss and the round-robin
// families or of the rating choice.
bool ReadSettingsFields(TournamentSettings& settings, int kind);
// Whether a file can be opened for reading at path.
bool FileExists(const std::string& path);

// Callbacks of the dialog's widgets.
void OnTieBreakToggle(WkObject* box, int on, void* index);
void OnBrowseDataFolder(WkObject* button, void* record, void* data);
void OnSettingsOk(WkObject* button, void* record, void* kind);

// What OK runs once the settings of a new tournament are stored, its
// folder held by OK's lock and the open tournament still as it was: the
// tournament commands fill it at start with the new tournament's file
// written into its folder, then the open one left for it. False when the
// file could not be written (after its alert): OK then puts the settings
// back, holds no new folder and leaves the dialog open with its fields, the
// keys on the data folder's button. Empty, OK only stores them.
extern bool (*NewTournamentAccepted)();
// What OK runs once changed settings that a list of the folder prints (the
// tie-break order, the points per win and per draw, the pairing system,
// the tournament's name, place and dates) are stored for the open
// tournament, whose registration is closed, under its own file: the
// tournament commands fill it at start with the tournament saved and every
// list written again, as an open owing reports writes them, a proposal's
// own lists too, and the window shown with the scores they print. False
// when the save failed (after its alert): OK then puts the settings back
// and the dialog stays open. Empty, OK only stores them. A proposal that
// the changed settings would pair otherwise stays as paired, and OK says
// so, and how to pair it anew.
extern bool (*SettingsOfTheListsChanged)();

// The tournament menu's settings item: alert MsgNeedsStartedTournament while no
// tournament is open, else the dialog of the modify kind.
void TournamentSettingsCommand();
