// Resource numbers of TRANZOLIB besides its string table (whose numbers are
// the EngineMessageId values).
#define TRANZOLIB_VERSION_MAJOR 2
#define TRANZOLIB_VERSION_MINOR 1
#define TRANZOLIB_VERSION_TEXT "2.10"
