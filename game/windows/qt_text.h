// Conversions between the form model's values and Qt's: UTF-8 text, colours, alignment, and
// carets counted in characters (the model) or UTF-16 units (Qt); and the fitting of a caption
// into its label.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "game/form/form_model.h"

namespace kelvane {

inline QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QColor QtColor(Color c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

Qt::Alignment QtAlignment(Align align);

// Carets and selections: the model counts characters, Qt counts UTF-16 units, two for a
// character outside the basic plane.
int Characters(const QString& text, int units);
int Units(const QString& text, int characters);

// Captions place their words with runs of blanks, measured for the faces of another system. A
// caption wider than its label here loses blanks, one at a time from its longest run and the
// widest first, until it fits: the words keep their order and their sides as far as the room
// allows.
QString FittedCaption(QString text, const QFont& font, int room);

// Messages, too, start a sentence on a new line with a run of blanks that fills out the line of
// a message box of another width. Here each run of three blanks or more, plain or full-width,
// breaks the line instead, and blanks before the first word and after the last go; single and
// double blanks stay as they are.
QString MessageText(const std::string& text);
QString MessageText(const QString& text);

// The pixel size at which a text fits the room, from the font's own down to 8 pixels.
int FittedPixelSize(const QString& text, QFont font, int room);

}  // namespace kelvane
