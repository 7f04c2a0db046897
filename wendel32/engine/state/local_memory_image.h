#pragma once
// The memory dump a local list reopened, by its bare name in the source
// folder (the process's current directory); empty when the list read none.
class DownloadEngine;

const char* LocalMemoryImageName(const DownloadEngine& engine);
