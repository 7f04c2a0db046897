#pragma once
// The letters of the sessions that a local list found in session files of
// their own: ".gxx" dumps of the block-protocol receivers and the YMODEM
// receivers' numbered session files. The live list letters each session
// while it reads the sessions in the receiver's order, every one after the
// one before; the entries of a PC folder are read and converted in any
// order, one alone or all, so they get their letters all at once, in the
// receiver's order, the first time any of them is read or converted.
class DownloadEngine;

// Gives the listed sessions their letters unless that was done since the
// list. Reads the head of each session file in the current directory (the
// source folder); a file that cannot be read gets no letter and takes none
// from the others, as a session whose header fails in a live list.
void GiveDumpedSessionLetters(DownloadEngine& engine);
