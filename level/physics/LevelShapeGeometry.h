#pragma once

#include <box2d/box2d.h>

#include <vector>

// The geometry rules that keep level data from tripping Box2D's assertions
// (Debian's build keeps them, and each aborts the process).

// How far, in metres, a level's bodies may lie from the world's origin and
// their shapes reach from their bodies: far beyond any level (its design
// area is 30 metres wide), near enough that Box2D's mass and contact sums
// stay finite. Beyond it one body would turn the whole world to NaN.
constexpr float kLevelReachInMeters = 1e6f;
// Finite and within that reach, each coordinate.
bool levelWithinReach(float meters);
bool levelWithinReach(const b2Vec2& meters);

// How large the factors of a body's weight may be, in magnitude: the world's
// gravity (each component, m/s^2), a body's gravity scale and a fixture's
// density (kg/m^2). Box2D multiplies them with the mass every step; within
// this bound and the reach above the weight stays a finite float, beyond it
// one body's weight can be infinite and its position NaN.
constexpr float kLevelLargestWeightFactor = 1e6f;
// Finite and within that bound.
bool levelUsableWeightFactor(float factor);

// True when b2PolygonShape::Set accepts the vertices in either winding: 3 to 8
// points within reach, at least 3 of them half a linear slop apart, whose convex
// hull has at least 3 corners and an area above FLT_EPSILON.
bool levelPolygonFitsBox2d(const b2Vec2* vertices, int count);

// How many of the vertices count when, walking them in order, one counts only
// when it lies at least sqrt(minimumDistanceSquared) from every vertex
// counted before it.
int levelDistinctPointCount(const b2Vec2* vertices, int count, float minimumDistanceSquared);

// The points of a chain that Box2D can join with edges: points within reach only;
// the first stays, each later one only when it lies more than a linear slop
// (0.005 m) from the last point kept. A closed chain gets its first point
// once more at the end unless the last kept point already lies within that
// distance of it. Fewer than two points come back when no edge can be made.
std::vector<b2Vec2> levelChainPoints(const std::vector<b2Vec2>& points, bool close);
