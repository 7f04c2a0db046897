/*
 * Turns an engine answer code into the id of the text shown for it, by searching a fixed table
 * from the top. Codes without a row get the general error, so callers need no check of their own.
 */
#include "engine_error_ids.h"

#include "kargo32_ids.h"
#include "wendel32.h"

namespace {
struct ErrorText {
    int code;
    unsigned stringId;
};

// Row order carries no meaning while each code stands once; with a duplicate the first row would
// win. Codes may share a text, as kAnswerNoType and kAnswerNotExpected do.
const ErrorText kTexts[] = {
    {kAnswerNoType, IDS_ENGINE_NO_RECEIVER_TYPE},
    {kAnswerBadAction, IDS_ENGINE_NO_ACTION},
    {kAnswerNoHoseMode, IDS_ENGINE_NO_HOSE_MODE},
    {kAnswerNoFileSystemAck, IDS_ENGINE_NO_DOWNLOAD_MODE},
    {kAnswerNoFileCount, IDS_ENGINE_NO_FILE_COUNT},
    {kAnswerNoCard, IDS_ENGINE_NO_CARD},
    {kAnswerNotExpected, IDS_ENGINE_NO_RECEIVER_TYPE},
    {kAnswerChecksum, IDS_ENGINE_CHECKSUM_ERRORS},
    {kAnswerNoPhotoData, IDS_ENGINE_NO_PHOTO_DATA},
    {kAnswerTransferFault, IDS_ENGINE_QUESTIONABLE_FAT},
    {kAnswerUnsupportedData, IDS_ENGINE_UNSUPPORTED_DATA},
    {kAnswerNotDeleted, IDS_ENGINE_NOT_DELETED},
    {kAnswerTolvar1Length, IDS_ENGINE_TOLVAR1_LENGTH},
    {kAnswerTolvar2Length, IDS_ENGINE_TOLVAR2_LENGTH},
    {kAnswerTolvarFormat, IDS_ENGINE_TOLVAR_FORMAT},
    {kAnswerMeasurementCount, IDS_ENGINE_MEASUREMENT_COUNT},
    {kAnswerCompressedLength, IDS_ENGINE_COMPRESSED_LENGTH},
    {kAnswerNoObservationKind, IDS_ENGINE_CAPABILITY_UNKNOWN},
    {kAnswerNoAlmanac, IDS_ENGINE_NO_ALMANAC},
    {kAnswerNoDirectoryChange, IDS_ENGINE_NO_DIRECTORY_CHANGE},
    {kAnswerNoFreeMemory, IDS_ENGINE_NO_FREE_SPACE},
    {kAnswerAbnormalTime, IDS_ENGINE_ABNORMAL_TIME},
    {kAnswerNoHeaderFile, IDS_ENGINE_NO_HEADER_FILE},
    {kAnswerNoEphemerisFile, IDS_ENGINE_NO_EPHEMERIS_FILE},
    {kAnswerNoMeasurementFile, IDS_ENGINE_NO_MEASUREMENT_FILE},
    {kAnswerUnusable, IDS_ENGINE_NO_IONO_DATA},
};
}  // namespace

unsigned EngineErrorStringId(int code) {
    for (const ErrorText& text : kTexts) {
        if (text.code == code) return text.stringId;
    }
    // A new engine code without a row still gives a message, though only the general one.
    return IDS_ENGINE_GENERAL_ERROR;
}
