/*
 * Pairs two end points in the order given, without checking that they differ; the private
 * constructor makes SegmentWithPoints the way to build one from points.
 */
#pragma once
#include "engine/core/Math.h"

// A straight segment between two map points.
class Segment {
public:
    static Segment SegmentWithPoints(engine::Vector2 a, engine::Vector2 b) { return Segment(a, b); }

    engine::Vector2 a() const { return a_; }
    engine::Vector2 b() const { return b_; }

private:
    Segment(engine::Vector2 a, engine::Vector2 b) : a_(a), b_(b) {}
    engine::Vector2 a_;
    engine::Vector2 b_;
};
