#pragma once
// The identity fields of the B-File header (version text and byte, receiver
// type, channel and navigation texts, observation kind and block count)
// taken from the receiver's identification, for a session whose data carry
// no header of their own.
class DownloadEngine;

void FillBFileHeaderIdentity(DownloadEngine& engine);
