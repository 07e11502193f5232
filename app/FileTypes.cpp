#include "FileTypes.h"

#define RV_SETTINGS_TYPE "RV860ze settings(*.rvz)|*.rvz"
#define RV_JSON_TYPE "RV860ze show as JSON(*.json)|*.json"

const char* const kSettingsFileWildcard = RV_SETTINGS_TYPE;
const char* const kJsonFileWildcard = RV_JSON_TYPE;
const char* const kShowFileWildcard = RV_SETTINGS_TYPE "|" RV_JSON_TYPE;
const char* const kOpenFileWildcard = RV_SETTINGS_TYPE "|" RV_JSON_TYPE "|All files (*)|*";
const char* const kSettingsExtension = "rvz";
#undef RV_SETTINGS_TYPE
#undef RV_JSON_TYPE
