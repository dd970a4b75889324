#pragma once
// The one retry curve of the map downloaders: the wait bound grows with the
// errors in a row until a cap, and each downloader draws below it.
#include <algorithm>
#include <cmath>

// Upper bound of the wait after `errors` failures in a row, in milliseconds;
// errors past `maxErrors` wait as long as `maxErrors`.
inline double RetryBackoffBoundMs(int errors, int maxErrors) {
    const double capped = static_cast<double>(std::clamp(errors, 0, maxErrors));
    return std::pow(capped + 2.5, 4.5);
}
