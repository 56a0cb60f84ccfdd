/*
 * Converts between the form model and Qt: alignment flags, caret positions in characters or UTF-16
 * units, captions that shed blanks, message texts broken at runs of blanks, and a cached pixel
 * size for each text one box shows.
 */
#include "game/windows/qt_text.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <algorithm>

namespace kelvane {

namespace {

int UnitsOfCharacterAt(const QString& text, qsizetype at) {
  // A high surrogate counts as two units only when a unit follows it; a lone one at the end counts
  // as one.
  return text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

Qt::Alignment QtAlignment(Align align) {
  switch (align) {
    case Align::Left:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

int Characters(const QString& text, int units) {
  int characters = 0;
  // Counts the characters whose first unit lies before `units`; e.g. "a😀b" with 2 units gives 2,
  // because the emoji starting at unit 1 counts whole.
  for (qsizetype at = 0; at < std::min<qsizetype>(units, text.size());
       at += UnitsOfCharacterAt(text, at))
    ++characters;
  return characters;
}
int Units(const QString& text, int characters) {
  qsizetype at = 0;
  for (int n = 0; n < characters && at < text.size(); ++n)
    at += UnitsOfCharacterAt(text, at);
  return static_cast<int>(at);
}

QString FittedCaption(QString text, const QFont& font, int room) {
  const QFontMetrics metrics(font);
  while (metrics.horizontalAdvance(text) > room) {
    qsizetype run = -1, runLength = 0;
    for (qsizetype i = 0; i < text.size();) {
      qsizetype end = i;
      while (end < text.size() && text[end].isSpace())
        ++end;
      // Keeps the first longest run of blanks; taking the larger of end and i + 1 steps past a
      // run, or past one non-blank character.
      if (end - i > runLength) run = i, runLength = end - i;
      i = std::max(end, i + 1);
    }
    if (run < 0) break;
    qsizetype at = run;
    // Within the run an ideographic space is removed first, else the run's first blank; once no
    // blank is left the loop stops, even if the text is still too wide.
    for (qsizetype k = run; k < run + runLength; ++k)
      if (text[k] == QChar(0x3000)) {  // the ideographic space, a whole character wide
        at = k;
        break;
      }
    text.remove(at, 1);
  }
  return text;
}

int FittedPixelSizes::For(const QString& text, const QFont& font, int room) {
  const int largest = font.pixelSize();
  // A new room or font, or a full cache, forgets every kept size, and the next search starts from
  // the largest.
  if (room != m_room || font != m_font || m_sizes.size() >= kKept) {
    m_sizes.clear();
    m_font = font;
    m_room = room;
    m_last = largest;
  }
  if (const auto kept = m_sizes.constFind(text); kept != m_sizes.cend()) return m_last = *kept;
  const auto fits = [&](int size) {
    QFont sized = font;
    sized.setPixelSize(size);
    return QFontMetrics(sized).horizontalAdvance(text) <= room;
  };
  // The start is the last size, held between 8 (or the largest, if that is smaller) and the
  // largest. The downward search stops at 8, so a text too wide even at 8 still gets 8.
  int size = std::clamp(m_last, std::min(8, largest), largest);
  if (fits(size)) {
    while (size < largest && fits(size + 1))
      ++size;
  } else {
    while (size > 8 && !fits(size))
      --size;
  }
  m_sizes.insert(text, size);
  return m_last = size;
}

QString MessageText(const std::string& text) {
  return MessageText(Q(text));
}

QString MessageText(const QString& text) {
  // e.g. "Saved.   Next" becomes "Saved.\nNext". A run before the first word becomes a newline
  // that trimmed() then drops, along with blanks at either end, full-width ones included.
  static const QRegularExpression run(QStringLiteral("[ \u3000]{3,}"));
  return QString(text).replace(run, QStringLiteral("\n")).trimmed();
}

}  // namespace kelvane
