#pragma once
// The depths at which a hole's trace points are placed: at the ends of its
// down-hole intervals, every 10 m through long intervals and gaps, and on to
// the total depth below the last interval.
//
// A hole's trace is a run of stretches (a gap, an interval, the tail below the
// last interval), each from the depth reached so far to its target: a point
// every 10 m on while more than 10 m is left, then one at the target. The
// points of a stretch are at start + 10 i, so how many a stretch has is known
// from its two ends alone: a trace's points are counted, before any is made,
// by the same steps that make them. A stretch too long to count (its end
// where 10 m no longer changes a double) is refused before its first point.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drillholes/DrillHoleLayer.h"

namespace zt::drill {

inline constexpr double kTraceStep = 10.0;

// The points of the stretch from current to target: the smallest k >= 1 with
// current + 10 k >= target (0 when target is not beyond current), or -1 when
// the stretch is too long to step.
inline int64_t StretchCount(double current, double target) {
    if (!(target > current)) return 0;
    const double steps = (target - current) / kTraceStep;
    if (!(steps < 0x1p40) || !(std::fabs(target) < 0x1p52)) return -1;
    int64_t k = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(steps)));
    while (k > 1 && current + kTraceStep * static_cast<double>(k - 1) >= target) --k;
    while (current + kTraceStep * static_cast<double>(k) < target) ++k;
    return k;
}

// The stretches of a hole without down-hole records: 0 to the total depth,
// grey, every point flagged as stepped. visit(current, target, colour,
// lastFlags) returns false to stop.
template <typename Visit>
bool TotalDepthStretches(double totalDepth, Visit&& visit) {
    if (!(totalDepth > 0) || !std::isfinite(totalDepth)) return true;
    return visit(0.0, totalDepth, kNoDataColour, kSteppedPointFlag);
}

// The stretches of one interval record from `current` on (moved to where they
// end): from/to mode steps through the gap before `from` (grey) and then to
// `to` in the interval's colour; depth mode steps to the depth. On the last
// record an end at or below the depth reached that is short of the total
// depth is carried on to the total depth (grey).
template <typename Visit>
bool IntervalStretches(double& current, bool fromTo, double from, double to, bool last, double totalDepth,
                       int32_t colour, Visit&& visit) {
    auto stretch = [&](double target, int32_t c) {
        if (!(target > current)) return true;
        if (!visit(current, target, c, uint8_t{0})) return false;
        current = target;
        return true;
    };
    if (fromTo && current < from && !stretch(from, kNoDataColour)) return false;
    if (!stretch(to, colour)) return false;
    if (last && to <= current && to < totalDepth && std::isfinite(totalDepth))
        return stretch(totalDepth, kNoDataColour);
    return true;
}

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

// The points of one stretch: emit(depth, colour, flags) places a point and
// returns false to stop; room (a TTraceRoom or anything with its Reserve) is
// asked for the stretch's points before the first of them.
template <typename Room, typename Emit>
bool StepStretch(double current, double target, int32_t colour, uint8_t lastFlags, Room& room, Emit&& emit) {
    const int64_t k = StretchCount(current, target);
    if (k < 0 || !room.Reserve(static_cast<double>(k))) return false;
    for (int64_t i = 1; i < k; ++i)
        if (!emit(current + kTraceStep * static_cast<double>(i), colour, kSteppedPointFlag)) return false;
    return k == 0 || emit(target, colour, lastFlags);
}

// Both return false when emit stopped or a stretch needs more room than is
// left or is too long to step.

// A hole without down-hole records: every 10 m to the total depth, grey.
template <typename Room, typename Emit>
bool StepToTotalDepth(double totalDepth, Room& room, Emit&& emit) {
    return TotalDepthStretches(totalDepth, [&](double from, double to, int32_t colour, uint8_t flags) {
        return StepStretch(from, to, colour, flags, room, emit);
    });
}

template <typename Room, typename Emit>
bool StepInterval(double& current, bool fromTo, double from, double to, bool last, double totalDepth,
                  int32_t colour, Room& room, Emit&& emit) {
    return IntervalStretches(current, fromTo, from, to, last, totalDepth, colour,
                             [&](double start, double target, int32_t c, uint8_t flags) {
                                 return StepStretch(start, target, c, flags, room, emit);
                             });
}

// The points the same calls would place, added to `points`: false when a
// stretch is too long to step.
inline bool CountToTotalDepth(double totalDepth, int64_t& points) {
    return TotalDepthStretches(totalDepth, [&](double from, double to, int32_t, uint8_t) {
        const int64_t k = StretchCount(from, to);
        points += k;
        return k >= 0;
    });
}

inline bool CountInterval(double& current, bool fromTo, double from, double to, bool last, double totalDepth,
                          int64_t& points) {
    return IntervalStretches(current, fromTo, from, to, last, totalDepth, 0,
                             [&](double start, double target, int32_t, uint8_t) {
                                 const int64_t k = StretchCount(start, target);
                                 points += k;
                                 return k >= 0;
                             });
}

}  // namespace zt::drill
