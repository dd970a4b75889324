#pragma once
// A geographic point in degrees, and the units in which distances between
// points are given.

struct GeoCoordinates {
    float Latitude = 0;
    float Longitude = 0;

    constexpr GeoCoordinates() = default;
    constexpr GeoCoordinates(float latitude, float longitude) : Latitude(latitude), Longitude(longitude) {}
    constexpr bool operator==(const GeoCoordinates&) const = default;
};

// A unit of length by its factor from statute miles; only the shared instances exist.
class UnitOfLength {
public:
    static const UnitOfLength Kilometers;
    static const UnitOfLength NauticalMiles;
    static const UnitOfLength Miles;

    double ConvertFromMiles(double input) const { return _fromMilesFactor * input; }

private:
    constexpr explicit UnitOfLength(double fromMilesFactor) : _fromMilesFactor(fromMilesFactor) {}
    double _fromMilesFactor;
};

inline const UnitOfLength UnitOfLength::Kilometers{1.609344};
inline const UnitOfLength UnitOfLength::NauticalMiles{0.8684};
inline const UnitOfLength UnitOfLength::Miles{1};
