#pragma once
// The depths at which a hole's trace points are placed: at the ends of its
// down-hole intervals, every 10 m through long intervals and gaps, and on to
// the total depth below the last interval. Depths are counted in doubles, and
// every step moves on: where 10 m more no longer changes a depth that large,
// the step goes straight to its end. A stretch that would need more points
// than the trace may still take is refused before the first of them, so
// stepping always ends, and soon.
#include <cmath>
#include <cstdint>

#include "drillholes/DrillHoleLayer.h"

namespace zt::drill {

inline constexpr double kTraceStep = 10.0;

// The next depth from current towards target: 10 m on while more than 10 m is
// left (stepped), else the target itself.
inline double NextDepth(double current, double target, bool& stepped) {
    const double next = current + kTraceStep;
    stepped = target - current > kTraceStep && next > current && next < target;
    return stepped ? next : target;
}

// The points a stretch from current to target may need, at most.
inline double StretchPoints(double current, double target) { return (target - current) / kTraceStep + 2; }

// Points that may still be placed: Reserve(n) takes n of them, or answers false
// and takes none.
struct TTraceRoom {
    double left = 0;
    bool Reserve(double n) {
        if (!(n <= left)) return false;
        left -= n;
        return true;
    }
};

// emit(depth, colour, flags) places a point and returns false to stop; room
// (a TTraceRoom or anything with its Reserve) is asked for every stretch
// before its first point. Both return false when emit stopped or a stretch
// needs more room than is left.

// A hole without down-hole records: every 10 m to the total depth, grey.
template <typename Room, typename Emit>
bool StepToTotalDepth(double totalDepth, Room& room, Emit&& emit) {
    if (!(totalDepth > 0) || !std::isfinite(totalDepth)) return true;
    if (!room.Reserve(StretchPoints(0, totalDepth))) return false;
    double d = 0;
    do {
        bool stepped;
        d = NextDepth(d, totalDepth, stepped);
        if (!emit(d, kNoDataColour, kSteppedPointFlag)) return false;
    } while (d != totalDepth);
    return true;
}

// One interval record from `current` on: from/to mode steps through the gap
// before `from` (grey) and then to `to` in the interval's colour; depth mode
// steps to the depth. On the last record an end at or below `current` that is
// short of the total depth is carried on to the total depth (grey).
template <typename Room, typename Emit>
bool StepInterval(double& current, bool fromTo, double from, double to, bool last, double totalDepth,
                  int32_t colour, Room& room, Emit&& emit) {
    bool gap = false, tail = false;
    double end = to;
    double target = current;  // the end of the stretch being stepped
    for (;;) {
        if (last && !tail && end <= current && end < totalDepth && std::isfinite(totalDepth)) {
            end = totalDepth;
            tail = true;
        }
        bool stepped;
        const bool inGap = fromTo && current < from;
        const double next = inGap ? from : end;
        if (!inGap && !(end > current)) return true;  // also ends on an end that is not a number
        if (next != target) {
            if (!room.Reserve(StretchPoints(current, next))) return false;
            target = next;
        }
        gap = inGap;
        current = NextDepth(current, target, stepped);
        if (!emit(current, gap || tail ? kNoDataColour : colour, stepped ? kSteppedPointFlag : uint8_t{0}))
            return false;
    }
}

}  // namespace zt::drill
