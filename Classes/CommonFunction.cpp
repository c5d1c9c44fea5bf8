/*
 * Fills in a fixed calendar date and lets mktime turn it into a timestamp in the local time zone.
 */
#include "CommonFunction.h"

#include <ctime>

int32_t CommonFunction::getEntryReleaseDate() {
    std::tm release{};
    release.tm_year = 2013 - 1900;
    release.tm_mon = 8;   // September, months counted from 0
    release.tm_mday = 9;
    release.tm_hour = 0;
    release.tm_min = 0;
    release.tm_sec = 0;
    release.tm_isdst = -1;
    return static_cast<int32_t>(std::mktime(&release));
}
