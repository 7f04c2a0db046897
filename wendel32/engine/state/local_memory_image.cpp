/*
 * Hands out the engine's own image name buffer, not a copy.
 */
#include "local_memory_image.h"

#include "download_engine.h"

const char* LocalMemoryImageName(const DownloadEngine& engine) { return engine.local.imageName; }
