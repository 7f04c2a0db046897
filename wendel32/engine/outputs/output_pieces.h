#pragma once
// The engine's side of the nine lettered outputs (buffers: output_buffers.h):
// slot 1's letter, the B piece assembled from the B-File record, and the
// pending pieces handed to the caller through an OutputDescriptor (name,
// data, length, open mode), one piece per analysing step, in a fixed order.
#include "output_buffers.h"

struct OutputDescriptor;
class DownloadEngine;

// Slot 1's letter: 'B' for the B-File, 'C' for the position file (each
// file keeps its own open-mode cell).
void NameFirstOutput(DownloadEngine& engine, char letter);

// Fills `out` with the next pending piece of file-table entry `index`, or
// leaves it with length -1 when none is pending. The pending flag stays set.
void NextOutputChunk(DownloadEngine& engine, OutputDescriptor& out, int index);

// Assembles a B piece from engine.bFile into the B/C buffer: the header once
// per file (a piece of its own for engine types 15 and 16), then the epoch
// record and the used blocks of its satellites.
void EmitBFilePiece(DownloadEngine& engine);
