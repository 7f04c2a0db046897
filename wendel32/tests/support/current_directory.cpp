/*
 * Enters a folder on construction and goes back on destruction, the latter only if the change
 * itself succeeded.
 */
#include "current_directory.h"

#if defined(_WIN32)
#include <direct.h>
#define chdir _chdir
#define getcwd _getcwd
#else
#include <unistd.h>
#endif

InDirectory::InDirectory(const std::string& dir) {
    char here[1024];
    if (!getcwd(here, sizeof here)) return;
    previous_ = here;
    entered_ = chdir(dir.c_str()) == 0;
}

InDirectory::~InDirectory() {
    if (entered_) (void)chdir(previous_.c_str());
}
