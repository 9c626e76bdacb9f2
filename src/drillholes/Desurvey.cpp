#include "drillholes/Desurvey.h"

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

constexpr double kStraightDegree = 0.017453294444444444;  // the straight line's own factor
constexpr double kDegree = 0.017453292519943295;          // pi / 180
constexpr double kStraightDogleg = 1.5e-7;
constexpr double kMinRatio = 1e-6;

TCXVector3D Scaled(const TCXVector3D& v, double f) { return {v.x * f, v.y * f, v.z * f}; }

}  // namespace

TCXVector3D DrillDirection(double azimuth, double dip) {
    return {std::sin(azimuth) * std::cos(dip), std::cos(azimuth) * std::cos(dip), std::sin(dip)};
}

TDrillTracePoint StraightTracePoint(const TCXVector3D& collar, const TSurveyStation& s, double depth) {
    const TCXVector3D p = collar + Scaled(DrillDirection(s.Azimuth * kStraightDegree, s.Dip * kStraightDegree), depth);
    TDrillTracePoint t;
    t.East = p.x, t.North = p.y, t.Z = p.z;
    return t;
}

TDrillTracePoint MinimumCurvaturePoint(const TCXVector3D& collar, const TSurveyStation* stations, int count,
                                       double depth) {
    TDesurveyedHole hole;
    hole.Set(collar, stations, count);
    const TCXVector3D p = hole.PointAt(depth);
    TDrillTracePoint t;
    t.East = p.x, t.North = p.y, t.Z = p.z;
    return t;
}

void TDesurveyedHole::Set(const TCXVector3D& collar, const TSurveyStation* stations, int count) {
    collar_ = collar;
    segments_.clear();
    reach_.clear();
    straight_ = count < 2;
    if (count < 1) {
        single_ = TSurveyStation();
        return;
    }
    if (straight_) {
        single_ = stations[0];
        return;
    }
    // Each station's sines and cosines once: a segment's end is the next one's start.
    struct Angles {
        double a, d, sinA, cosA, sinD, cosD;
        explicit Angles(const TSurveyStation& s)
            : a(s.Azimuth * kDegree), d(s.Dip * kDegree), sinA(std::sin(a)), cosA(std::cos(a)), sinD(std::sin(d)),
              cosD(std::cos(d)) {}
        TCXVector3D Direction() const { return {sinA * cosD, cosA * cosD, sinD}; }
    };
    Angles first(stations[0]);
    double a1 = first.a, d1 = first.d, sinD1 = first.sinD, cosD1 = first.cosD;
    TCXVector3D t1 = first.Direction(), p = collar;
    double previous = 0;  // station 0 counts as depth 0
    const float pi = static_cast<float>(M_PI), twoPi = static_cast<float>(2 * M_PI);
    segments_.reserve(static_cast<size_t>(count));
    reach_.reserve(static_cast<size_t>(count));
    for (int i = 1; i < count; ++i) {
        Segment s;
        s.startDepth = previous;
        s.length = stations[i].Depth - previous;
        s.start = p;
        s.t1 = t1;
        s.a1 = a1, s.d1 = d1;
        const Angles next(stations[i]);
        const double a2 = next.a, d2 = next.d;
        float da = static_cast<float>(a2 - a1);  // brought into [-pi, pi] in single precision
        if (da > pi)
            da -= twoPi;
        else if (da < -pi)
            da += twoPi;
        s.da = da;
        s.dd = d2 - d1;
        const double c = cosD1 * next.cosD * std::cos(s.da) + sinD1 * next.sinD;
        const double q = 1.0 - c * c;
        const double sine = q < 0 ? 0.0 : std::sqrt(q);
        // The angle from its sine and cosine: right past 90 degrees too.
        s.dogleg = std::atan2(sine, c);
        s.curved = std::fabs(s.dogleg) > kStraightDogleg;
        s.ratio = s.curved ? std::fabs(s.length / s.dogleg) : 0.0;
        const TCXVector3D t2 = s.curved ? next.Direction() : t1;
        const double f = s.curved ? s.ratio * std::tan(s.dogleg / 2) : s.length / 2;
        p = p + Scaled(t1 + t2, f);
        a1 = a2, d1 = d2, sinD1 = next.sinD, cosD1 = next.cosD, t1 = t2;
        previous = stations[i].Depth;
        segments_.push_back(s);
        const double end = stations[i].Depth;
        reach_.push_back(reach_.empty() ? end : std::max(reach_.back(), end));
    }
    Segment beyond;  // straight on along the last direction
    beyond.startDepth = previous;
    beyond.start = p;
    beyond.t1 = t1;
    segments_.push_back(beyond);
}

TCXVector3D TDesurveyedHole::PointAt(double x) const {
    if (straight_) {
        return collar_ + Scaled(DrillDirection(single_.Azimuth * kStraightDegree, single_.Dip * kStraightDegree), x);
    }
    // The first segment whose end depth is at least x: the first place where the
    // running maximum of the end depths reaches x.
    const size_t i = static_cast<size_t>(std::lower_bound(reach_.begin(), reach_.end(), x) - reach_.begin());
    const Segment& s = segments_[i];
    const double r = x - s.startDepth;
    if (i < reach_.size() && s.curved && s.ratio >= kMinRatio) {
        const double phi = r / s.length;
        const TCXVector3D t2 = DrillDirection(s.a1 + phi * s.da, s.d1 + phi * s.dd);
        return s.start + Scaled(s.t1 + t2, s.ratio * std::tan(phi * s.dogleg / 2));
    }
    return s.start + Scaled(s.t1 + s.t1, r / 2);
}

}  // namespace zt
