// The one record of every moving or placeable thing of the game, and the tables of them. Entry 0
// of a table is its template: it holds the sprite made from the picture file, which is never
// moved, and the live entries 1..count are clones of it.
#pragma once

#include <span>
#include <vector>

#include "game/state/types.h"

namespace kelvane {

struct Entity {
  Single x = 0;
  Single y = 0;
  Integer sprite = 0;
  Single vx = 0;
  Single vy = 0;
  Integer frameFirst = 0;
  Integer frame = 0;
  Integer frameLast = 0;
  Single scale = 0;
  Single fallSpeed = 0;
  Integer ladderState = 0;
  Integer ladderFootY = 0;
  Integer floorY = 0;
  Integer hazard = 0;
  Integer status = 0;
  Integer gatherTarget = 0;
  Integer onRope = 0;
  Integer jumpMark = 0;
  Integer contact = 0;
  Integer abducted = 0;
  Integer home = 0;

  // Every field by name, in order: visit(name, value&).
  template <class Visit>
  void VisitFields(Visit&& visit) {
    visit("x", x);
    visit("y", y);
    visit("sprite", sprite);
    visit("vx", vx);
    visit("vy", vy);
    visit("frameFirst", frameFirst);
    visit("frame", frame);
    visit("frameLast", frameLast);
    visit("scale", scale);
    visit("fallSpeed", fallSpeed);
    visit("ladderState", ladderState);
    visit("ladderFootY", ladderFootY);
    visit("floorY", floorY);
    visit("hazard", hazard);
    visit("status", status);
    visit("gatherTarget", gatherTarget);
    visit("onRope", onRope);
    visit("jumpMark", jumpMark);
    visit("contact", contact);
    visit("abducted", abducted);
    visit("home", home);
  }
};

// A table indexed from 0, entry 0 the template. Reading or writing past its end is a failure.
class Table {
 public:
  Table() = default;
  explicit Table(int count) { Resize(count); }
  // Entries 0..count, keeping the contents of those that remain.
  void Resize(int count) { m_entries.resize(count < 0 ? 0 : static_cast<size_t>(count) + 1); }
  int Count() const { return static_cast<int>(m_entries.size()) - 1; }
  Entity& operator[](int i) {
    if (i < 0 || i >= static_cast<int>(m_entries.size())) throw GameFailure("index out of range");
    return m_entries[static_cast<size_t>(i)];
  }
  const Entity& operator[](int i) const { return const_cast<Table&>(*this)[i]; }
  // Every entry, the template first.
  std::span<const Entity> Entries() const { return m_entries; }

 private:
  std::vector<Entity> m_entries;
};

// The scale of a thing standing at depth y, in percent: 0.0007 y^2 - 45, clamped to the table's
// range. Apples take y + mainY (clamped to 50..100); the UFO has a rule of its own.
inline Single DepthScale(double y, double low, double high) {
  const double s = 0.0007 * y * y - 45;
  return static_cast<Single>(s <= low ? low : s >= high ? high : s);
}
// Helicopters and ropes: 0.0009 y^2, clamped to the given range.
inline Single HeliScale(double y, double low, double high) {
  const double s = 0.0009 * y * y;
  return static_cast<Single>(s <= low ? low : s >= high ? high : s);
}
inline Single UfoScale(double y) {
  const double s = 0.002 * y * y;
  return static_cast<Single>(s <= 10 ? 10 : s >= 100 ? 100 : s);
}

}  // namespace kelvane
