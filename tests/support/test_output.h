// The two folders a test program writes in. Every test program is compiled
// with TM_TEST_OUTPUT_DIR standing for the first call on its folder under
// the build tree, and TM_TEST_DATA_DIR for the second.
//
// The output folder keeps what a run leaves to be looked at: screenshots,
// pictures that differ from their references, scratch files. Two runs of
// one program at the same time never share a file: a run takes the folder
// when no other run holds it, else the first free "<folder>.2",
// "<folder>.3", ... beside it, and holds it until the run ends. One run
// after another finds the same folder, where a case of the x11 events
// finds what the case before it left. On an X server the folder is
// "<folder>-x<display number>": runs side by side, each on a server of its
// own, never take up each other's folders.
//
// The data root holds the tournaments' data folders (and any folder a
// program is given as its own). A tournament's folder holds at most 127
// characters, which a folder under a build tree that lies deep would pass,
// so it is a short folder of the run's own in the temporary folder:
// "tm-XXXXXX" made by mkdtemp in $TMPDIR, or in /tmp when $TMPDIR is unset
// or too long. It is made at the first call and removed, with all it
// holds, when the process that made it ends.
#pragma once

const char* TmTestOutputDir(const char* programFolder);
const char* TmTestDataDir();
