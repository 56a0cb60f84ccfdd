// Conversions between the form model's values and Qt's: UTF-8 text, colours, alignment, and
// carets counted in characters (the model) or UTF-16 units (Qt); and the fitting of a caption
// into its label.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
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

// The pixel size at which a text fits the room: the largest from the font's own down to 8 pixels,
// for the texts one box shows in turn. A text shown again in the same face and room is not
// measured again (at most kKept texts are kept: past that they are forgotten, as a clock's texts
// seldom come back). A new text is measured from the size the last one took, upwards while a
// larger size fits or downwards until one fits: a text's width grows with its pixel size, so this
// is the size a search from the top finds, with a measure or two where a clock's text a little
// wider or narrower than the last would take several.
class FittedPixelSizes {
 public:
  int For(const QString& text, const QFont& font, int room);

 private:
  static constexpr qsizetype kKept = 64;
  QFont m_font;  // the face and room the kept sizes are for
  int m_room = -1;
  int m_last = 0;  // the size the last text took
  QHash<QString, int> m_sizes;
};

}  // namespace kelvane
