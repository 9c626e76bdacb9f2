#pragma once
// Desurvey: positions along a hole from its collar and its survey stations.
// One station: a straight line. Two or more: minimum curvature between the
// stations, straight beyond the last one.
#include <vector>

#include "datafile/CXVector3D.h"
#include "drillholes/DrillHoleLayer.h"

namespace zt {

// Depth along the hole (m), azimuth clockwise from north and dip from the
// horizontal, negative down (degrees).
struct TSurveyStation {
    double Depth = 0;
    double Azimuth = 0;
    double Dip = -90;
};

// (east, north, up) of a direction given in radians.
TCXVector3D DrillDirection(double azimuth, double dip);

// The point at `depth` along the straight line of one station.
TDrillTracePoint StraightTracePoint(const TCXVector3D& collar, const TSurveyStation& station, double depth);
// The point at `depth` by minimum curvature over count >= 2 stations. Station 0
// counts as depth 0 whatever its recorded depth.
TDrillTracePoint MinimumCurvaturePoint(const TCXVector3D& collar, const TSurveyStation* stations, int count,
                                       double depth);

// One hole desurveyed once: the start of every segment is worked out when the
// hole is set, so each point costs one segment look-up. Gives what the two
// functions above give for the same stations.
class TDesurveyedHole {
public:
    TDesurveyedHole() = default;
    void Set(const TCXVector3D& collar, const TSurveyStation* stations, int count);
    TCXVector3D PointAt(double depth) const;

private:
    struct Segment {
        double startDepth = 0, length = 0;  // length: the segment's depth span
        TCXVector3D start, t1;
        double a1 = 0, d1 = 0, da = 0, dd = 0, dogleg = 0, ratio = 0;
        bool curved = false;
    };
    TCXVector3D collar_;
    bool straight_ = true;
    TSurveyStation single_;
    std::vector<Segment> segments_;  // the stations' segments, then the straight one beyond
    std::vector<double> reach_;      // running maximum of the segments' end depths
};

}  // namespace zt
