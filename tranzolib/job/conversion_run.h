#pragma once
// What a job's Start sets in motion after the job's own preparation (weights
// measured, results allocated, status and progress reset): the naming of the
// groups on the caller's thread, then the run itself, on the job's worker
// thread or on the caller's. Both run with the library's module context in
// force.
class ConversionJob;

// Derives every name given as "<GenerationNameFile>" and writes the groups
// back. Caller's thread, before the run starts.
void GenerateGroupNames(ConversionJob& job);

// Converts the groups one after another. Sets the job's final status (0 or
// the message number that ended the run) as its last touch of the job and
// returns 1 after a successful run, else 0. An exception leaving it ends the
// run with 729.
int RunConversion(ConversionJob& job);
