/*
 * Fits a catenary of a given length between two points and samples it at equal steps. The ends are
 * first turned by the gravity angle about their midpoint and ordered left to right. Bisection on f
 * then yields the shape parameter, from which the curve's lowest point follows, and each fcat
 * sample is turned back into the caller's space.
 */
#include "level/physics/LevelRopeCatenary.h"

#include <cmath>

namespace LevelCatenary {

namespace {

// Far more halvings than any finite double interval needs.
constexpr int kMaxHalvings = 2100;
constexpr double kPi = 3.14159265358979323846;

struct Rotation {
    double cx, cy, cosine, sine;
    Rotation(const engine::Vec2& center, double degrees)
        : cx(center.x), cy(center.y), cosine(std::cos(degrees * kPi / 180.0)), sine(std::sin(degrees * kPi / 180.0)) {}
    // Counter-clockwise about the centre.
    void apply(double x, double y, double& outX, double& outY) const {
        const double dx = x - cx;
        const double dy = y - cy;
        outX = cx + dx * cosine - dy * sine;
        outY = cy + dx * sine + dy * cosine;
    }
};

engine::Vec2 toVec2(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Truncates rather than measuring a distance: 10.2 and 10.9 count as the same, 10.9 and 11.0 do
// not.
bool sameWholePoint(const engine::Vec2& p, const engine::Vec2& q) {
    return std::trunc(p.x) == std::trunc(q.x) && std::trunc(p.y) == std::trunc(q.y);
}

} // namespace

// Expects the function to change sign between low and high. Without a change of sign it reports
// nothing and closes in on high.
double bisection(double low, double high, double tolerance, Function function, const double* data) {
    double fa = function(low, data);
    double middle = (low + high) / 2.0;
    for (int i = 0; i < kMaxHalvings; ++i) {
        middle = (low + high) / 2.0;
        if (!(std::fabs(high - low) > tolerance)) break;
        const double fm = function(middle, data);
        if (fm == 0.0) break;
        if (fm * fa < 0.0) {
            high = middle;
        } else {
            low = middle;
            fa = fm;
        }
    }
    return middle;
}

double f(double z, const double* data) {
    const double x1 = data[0], y1 = data[1], x2 = data[2], y2 = data[3], length = data[4];
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sinh(z) / z - std::sqrt(length * length - dy * dy) / dx;
}

double fcat(double x, const double* data) {
    const double x0 = data[0], y0 = data[1], a = data[2];
    return (std::cosh((x - x0) / a) - 1.0) * a + y0;
}

double asinh(double q) { return std::log(q + std::sqrt(q * q + 1.0)); }

std::vector<engine::Vec2> points(const engine::Vec2& a, const engine::Vec2& b, float length, float segments,
                                 int gravityAngle, bool& flipped) {
    // Both rotations share one centre and opposite angles, so the second undoes the first.
    const Rotation toGravity((a + b) * 0.5f, -gravityAngle);
    const Rotation fromGravity((a + b) * 0.5f, gravityAngle);
    engine::Vec2 start = a;
    engine::Vec2 end = b;
    double x1, y1, x2, y2;
    toGravity.apply(start.x, start.y, x1, y1);
    toGravity.apply(end.x, end.y, x2, y2);
    // The solve needs a positive dx. After a swap the samples run from b to a, which callers must
    // allow for.
    flipped = x1 > x2;
    if (flipped) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        std::swap(start, end);
    }

    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double ropeLength = length;
    const double straight = std::sqrt(dx * dx + dy * dy);
    // The length must exceed the straight distance so that k is above 1; otherwise the bracket
    // below has no width or is NaN. Ends 30 across and 40 up with length 50 use 50.01, and k is
    // about 1.0006.
    if (ropeLength <= straight) ropeLength = straight + 0.01;
    const double k = std::sqrt(ropeLength * ropeLength - dy * dy) / dx;
    const double shapeData[] = {x1, y1, x2, y2, ropeLength};
    // The root lies between these bounds because sinh(z)/z is at most cosh(z) and at least 1 +
    // z*z/6. For k = 2 they are about 1.32 and 2.45, and the root is about 2.18.
    const double z = bisection(std::log(k + std::sqrt(k * k - 1.0)), std::sqrt(6.0 * (k - 1.0)), 1e-6, &f, shapeData);
    const double curve = dx / (2.0 * z);
    const double q = ((dy / 2.0) / curve) / std::sinh((dx / 2.0) / curve);
    // Level ends make q zero, which puts the lowest point halfway between them; y0 then makes the
    // curve pass through (x1, y1).
    const double x0 = x1 + dx / 2.0 - asinh(q) * curve;
    const double y0 = y1 - (std::cosh((x1 - x0) / curve) - 1.0) * curve;
    const double curveData[] = {x0, y0, curve};

    std::vector<engine::Vec2> samples;
    // Zero segments give an infinite step, so the loop takes one sample and stops.
    const float step = static_cast<float>((x2 - x1) / segments);
    for (float x = static_cast<float>(x1); x < x2; x += step) {
        double px, py;
        fromGravity.apply(x, fcat(x, curveData), px, py);
        const engine::Vec2 sample = toVec2(px, py);
        // A step too small to move x on repeats the sample: the end is near.
        if (!samples.empty() && samples.back() == sample) break;
        samples.push_back(sample);
    }
    // The loop stops short of x2, so the exact end is added unless the last sample already falls
    // on the same whole point.
    if (!sameWholePoint(end, samples.empty() ? engine::Vec2() : samples.back())) samples.push_back(end);
    if (!flipped && !samples.empty() && !(samples.front() == start)) samples.insert(samples.begin(), start);
    return samples;
}

} // namespace LevelCatenary
