// Colour and float history of a Swiss tournament, and colour allocation.
//
// Between two rounds UpdateColorHistory turns every player's colour history
// into what the pairing needs: the due colour and whether it is absolute,
// the colour difference and run, the float permission, the BYE eligibility,
// the score and the two pairing-order keys of the player record. After a
// round is paired AllocateColors decides white and black board by board;
// after a FIDE Dubov round is accepted, or paired again in place,
// RecordRoundFloaters records who floated up. Everything works on the Swiss
// instance of the per-round tables; this module owns no state of its own.
#pragma once

// The colour limit: 2, or 3 while RelaxedColorOption is on. A colour
// difference or a run of one colour that reaches it makes the due colour
// absolute.
int ColorLimit();
// How many upfloats a FIDE Dubov player may have: 3 with fewer than 10
// planned rounds, else 4.
int FloatLimit(int plannedRounds);

// Sets every player's pairing state, score and keys from rounds 1..rounds
// for ids 1..players (rounds is the last paired round, before the round
// counter is advanced), then gives the BYE no due colour and a flexible one.
// The score is the points played; while rounds is below the accelerated
// rounds, the players of round 1's upper group count one win more in the
// pairing (acceleratedPoint): of the players round 1 gave a board with an
// opponent (the BYE's receiver is not one of them), by pairing number, the
// first 2q, where q is half the number of those boards, as the first round
// paired them.
void UpdateColorHistory(int rounds, int players);

// Before round 1 is paired: nobody of ids 1..players has a colour
// preference yet, nor the accelerated rounds' extra point.
void FirstRoundPairingState(int players);

// The score the pairing works with: the points played, and one win more
// while the player's acceleratedPoint is set. The score groups, the order
// of the players and of the boards, the keys, the colours and the floats
// read it; every list and report shows the points played.
float PairingScore(int id);

// Every player's pairing state as the pairing of the current round found
// it: once a Swiss round-state file is read, which does not hold it, so
// that the round's colour questions, the colour window and the round check
// see what they saw before the save; and before the round is paired again
// by hand, so that it is paired as it was as a new round. The rounds before
// the current one give it, as they gave the pairing (UpdateColorHistory
// with the round counter where the pairing found it); in round 1 every
// colour is only a preference. Nothing before the first round.
void RestorePairingState(int players);

// Decides the colours of every board of the round and rewrites its game
// codes as (white, black, not played); a BYE board keeps its BYE code. The
// colours of the rounds before it decide, never the round's own cells, so
// that a round paired again gets the colours a new round would.
void AllocateColors(int round);

// The colour decision for the two slots of one board, from the colours of
// rounds 1..rounds: 0 the due colours differ and each gets his own, 1 the
// first gets his due colour, -1 the second gets his, or (above 1) the
// complete game code of the board.
int DecidePairColors(int a, int b, int rounds);
// The same by the FIDE Burstein rules: an empty first slot gives (0, b, 4)
// and identical histories are decided by the pairing key, then the seeding
// key, then the name.
int DecidePairColorsBurstein(int a, int b, int rounds);

// Records the floats of an accepted round: the marks of both players of
// every board are cleared and, in the FIDE Dubov system, the player with
// the lower score at pairing time is marked as floated. Does nothing in the
// FIDE Dubov system for round 1.
void MarkRoundFloaters(int round);
// What the acceptance of a Swiss round records of its floats, and a
// re-pairing of its new boards: every float mark of the round cleared,
// then in the FIDE Dubov system its floaters marked (MarkRoundFloaters) by
// the scores the pairing worked with, which must still be held. Nothing in
// a round robin.
void RecordRoundFloaters(int round);
